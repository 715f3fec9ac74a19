#pragma once

// Process-wide settings of the C library's allocator, made once by the program's main before anything else
// runs (they hold for every thread and every loaded module).
namespace AllocatorSettings {

// Keeping freed memory below this many bytes at the top of a heap instead of handing it back at once.
inline constexpr int TrimThresholdBytes = 64 * 1024 * 1024;
// Blocks smaller than this come from the heap (and are kept for reuse), larger ones are mapped on their own
// and handed back when freed. Decoded pictures of a slideshow are many megabytes each, of every size; kept in
// the heap they fragment it, and its memory grows with the number of pictures.
inline constexpr int MapThresholdBytes = 1024 * 1024;

// Probing a media file allocates and frees a few megabytes of decoder and demuxer state. With the default
// settings the allocator returns them to the system after every probe and the next probe faults them in and
// zeroes them again, which is most of what a probe of a small file costs; adding a folder of files probes one
// after another. Keeping the memory costs a few megabytes for the life of the process.
void KeepFreedMemoryForReuse();

// Hands the memory kept free back to the system: the main heap's free top and the free blocks inside every
// thread's heap, but not the free top of a thread's heap (HandBackThreadHeap). Called when a burst of work
// that the kept memory served is over (a list of files probed on threads of their own), so that what the
// burst used does not stay with the process.
void HandBackFreedMemory();

// Hands back what the calling thread's own heap keeps free at its top, which HandBackFreedMemory does not
// reach: the C library trims the main heap's top, but a thread's heap shrinks only when a block is freed into
// it while the trimming threshold allows. Called by a thread as it ends a burst of work (a probe helper, the
// reader after its probes), so that the megabytes it kept for the next file do not stay with the process,
// once for every thread that probed. The trimming threshold is KeepFreedMemoryForReuse's again afterwards.
void HandBackThreadHeap();

} // namespace AllocatorSettings
