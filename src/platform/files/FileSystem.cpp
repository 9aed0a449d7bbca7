/*
 * Supplies the default file system, one instance constructed on first use.
 */
#include "platform/files/FileSystem.h"

#include "platform/files/DiskFileSystem.h"

namespace kickvale {

FileSystem& FileSystem::Disk() {
    static DiskFileSystem disk;
    return disk;
}

}  // namespace kickvale
