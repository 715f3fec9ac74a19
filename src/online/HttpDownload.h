#pragma once

#include "online/Request.h"

#include <QString>

#include <functional>
#include <memory>

// Downloads one URL with GET into a file, reporting a percentage of the announced length. The body is
// written as it arrives, so that its size costs no memory, under a temporary name beside the file; the file
// takes its name only when the whole body was received with status 200 and within its bound (MostBytes);
// otherwise an earlier file of that name stays as it was.
class THttpDownload {
public:
    THttpDownload();
    ~THttpDownload();
    THttpDownload(const THttpDownload&) = delete;
    THttpDownload& operator=(const THttpDownload&) = delete;

    // Called on the downloading thread after every receive with (Percent, Received).
    std::function<void(int percent, double received)> ProgressEvent;
    // Received × 100 / announced length, the last value computed; unchanged while no length is announced.
    int Percent = 0;
    int ContentLength = 0; // announced by the last reply header, 0 when none
    double Received = 0;
    std::unique_ptr<::Request> Request;
    // The most bytes a body may have: a longer one, announced or not, ends the transfer there as a failure.
    // The update description, the one file fetched so, is a few lines.
    qint64 MostBytes = 64 * 1024;

    // Always true; asked before Download.
    bool Initialize();
    // True only when the server answered 200 and the body was stored at the path.
    bool Download(const QString& url, const QString& filePath);

private:
    static void OnLength(void* download, long length);
    static void OnProgress(void* download, int received, long length);
    static void OnDone(void* download, int received);
};
