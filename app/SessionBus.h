#pragma once

#include <QByteArray>
#include <chrono>

// Decides, before Qt's accessibility bridge asks, which session bus the program may use, and
// names it in DBUS_SESSION_BUS_ADDRESS: the first bus of the address (or, with none set, the
// user's bus in the runtime folder, which libdbus would find by itself) that is a socket and
// answers the first words of the bus's handshake within `limit`. Where none does, the
// program names a bus that cannot be reached ("disabled:"), and Qt's accessibility stays off
// the bus. So a bus daemon that has stopped cannot hold up the start for minutes, and
// libdbus never starts one of its own (an address "autolaunch:" or none would have it run
// dbus-launch, whose daemon outlives the program and notes itself in ~/.dbus).
void chooseSessionBus(std::chrono::milliseconds limit);

// The entry of a bus address (entries are separated by ";") that is a socket answering in
// time, as written, or empty. What chooseSessionBus does, apart from the environment.
QByteArray answeringBus(const QByteArray &address, std::chrono::milliseconds limit);
