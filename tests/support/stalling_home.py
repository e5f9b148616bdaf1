#!/usr/bin/python3
# A home folder on a file system that stops answering, as a network or FUSE home does when
# its server has gone: stalling_home.py FOLDER MOUNTPOINT SWITCH shows FOLDER's files at
# MOUNTPOINT, read-only, answering every call until the file SWITCH exists; from then on
# every call waits, inside the kernel for whoever made it, until SWITCH is gone again or
# this process ends (which fails the waiting calls). SWITCH may name the calls that wait
# ("read": only the reading of files' bytes); empty, it stops them all. The kernel is told to keep nothing it
# was answered, so that every look at a path reaches this process. Runs in the foreground;
# it is ready once MOUNTPOINT is a mount point.
import errno
import os
import sys
import time

import fusepy


class StallingHome(fusepy.Operations):
    def __init__(self, folder, switch):
        self.folder = os.path.realpath(folder)
        self.switch = switch

    def stalls(self, operation):
        try:
            with open(self.switch) as switch:
                named = switch.read().split()
        except OSError:
            return False
        return not named or operation in named

    def __call__(self, operation, *arguments):
        while self.stalls(operation):
            time.sleep(0.05)
        if not hasattr(self, operation):
            raise fusepy.FuseOSError(errno.ENOSYS)
        return getattr(self, operation)(*arguments)

    def real(self, path):
        return self.folder + path

    def getattr(self, path, fh=None):
        info = os.lstat(self.real(path))
        return {key: getattr(info, key) for key in (
            'st_mode', 'st_nlink', 'st_uid', 'st_gid', 'st_size', 'st_atime', 'st_mtime', 'st_ctime')}

    def access(self, path, mode):
        if mode & os.W_OK:
            raise fusepy.FuseOSError(errno.EROFS)
        if not os.access(self.real(path), mode):
            raise fusepy.FuseOSError(errno.EACCES)

    def readdir(self, path, fh):
        return ['.', '..'] + os.listdir(self.real(path))

    def readlink(self, path):
        return os.readlink(self.real(path))

    def open(self, path, flags):
        if flags & (os.O_WRONLY | os.O_RDWR | os.O_TRUNC | os.O_CREAT):
            raise fusepy.FuseOSError(errno.EROFS)
        return os.open(self.real(path), os.O_RDONLY)

    def read(self, path, size, offset, fh):
        return os.pread(fh, size, offset)

    def release(self, path, fh):
        os.close(fh)

    def statfs(self, path):
        info = os.statvfs(self.real(path))
        return {key: getattr(info, key) for key in (
            'f_bsize', 'f_frsize', 'f_blocks', 'f_bfree', 'f_bavail', 'f_files', 'f_ffree', 'f_favail',
            'f_flag', 'f_namemax')}

    def getxattr(self, path, name, position=0):
        raise fusepy.FuseOSError(errno.ENODATA)

    def listxattr(self, path):
        return []


if __name__ == '__main__':
    folder, mountpoint, switch = sys.argv[1:]
    fusepy.FUSE(StallingHome(folder, switch), mountpoint, foreground=True, ro=True,
                attr_timeout=0, entry_timeout=0, negative_timeout=0, fsname='stallinghome')
