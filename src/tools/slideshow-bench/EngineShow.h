#pragma once

#include <string>
#include <vector>

// The slideshow made by the engine alone, transitions and all, so that the program's show is weighed against
// the same work: the encoder meets the same moving frames between the pictures, not stills alone.
//
// Takes the program's slideshow vector (its picture pipe input as the builders write it) and the pictures,
// already fitted into the show's frame, in the show's order. Each picture becomes a source of its own in a
// filter graph, held for its display time plus the transitions into and out of it, and each joins the next
// with the engine's own transition nearest the transition module's kind that the show gives that picture
// (kind = the picture's place modulo the module's kind count). The pipe input gives way to the graph; every
// other argument, the encoder's among them, stays. Empty when the vector has no picture pipe input or a
// path cannot be named in a graph.
std::vector<std::string> engineShowVector(const std::vector<std::string>& programVector,
    const std::vector<std::string>& fittedPictures, int secondsPerPicture, int framesPerSecond);
