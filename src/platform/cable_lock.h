#pragma once
// One process at a time on a cable. The link closes and reopens its tty between
// polls, so the tty's own lock leaves gaps another process could slip into; a cable
// lock is held for as long as a process uses the cable.
//
// The lock is a flock on a file named after the cable's device path in the user's
// private lock folder. The holder writes its process id into it, so a refused
// process can say who holds the cable; the id is only ever taken as a number, and
// the program's name comes from /proc, never from the file.
#include "platform/serial_device.h"

#include <memory>
#include <optional>
#include <string>

namespace ostil {

// The lock file of the cable at devicePath inside folder (which ends with '/').
std::string cableLockPath(const std::string& folder, const std::string& devicePath);

// The holder of a lock, as the refused side sees it.
DeviceHolder describeHolder(long pid);

class CableLock {
public:
    // Takes the cable's lock: Ok, or DeviceNotOpened with the holder when another
    // holds it. Without a usable folder there is no lock to take, and Ok with an
    // empty lock is the answer (the tty's own lock still refuses a second open).
    static int acquire(const std::string& folder, const std::string& devicePath, std::unique_ptr<CableLock>& out,
                       DeviceHolder& holder);
    ~CableLock();
    CableLock(const CableLock&) = delete;
    CableLock& operator=(const CableLock&) = delete;

private:
    explicit CableLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

// Who holds the cable's lock now; nullopt when nobody does. Looks without taking it
// for longer than the look.
std::optional<DeviceHolder> cableHolder(const std::string& folder, const std::string& devicePath);

}  // namespace ostil
