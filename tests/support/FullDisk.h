#pragma once
// A file system that fills up, without privileges: while a FullDisk lives, the program's writes into files
// under its folder stop with ENOSPC once `room` bytes have gone there (the last one short, as the kernel
// does). The test executable's own write() and sendfile() stand in front of the C library's, so every path of
// Qt's file engine meets the full disk as it would meet a real one; files elsewhere are not touched.

#include <QString>

namespace testsupport {

class FullDisk {
public:
    explicit FullDisk(const QString& folder, long long room = 0);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // Bytes that reached the folder's files since the disk was filled.
    long long Written() const;
    // The system's text for a full disk, as a message shows it.
    static QString Reason();
};

} // namespace testsupport
