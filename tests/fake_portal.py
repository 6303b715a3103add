#!/usr/bin/env python3
"""A stand-in for the XDG desktop portal's settings on a test's private
session bus, answering as a GNOME desktop does: Read of
org.gnome.desktop.a11y.interface high-contrast gives the switch's value
(a boolean wrapped in two variants, as xdg-desktop-portal's Read does), any
other setting the portal's "not found" error.

Usage: fake_portal.py true|false
Prints "ready" once it owns org.freedesktop.portal.Desktop (and what it is
asked, on its error output). Each line
"true" or "false" on its input sets the switch and announces it with
SettingChanged, as the portal does when the desktop's setting changes."""

import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

SETTINGS = "org.freedesktop.portal.Settings"
GROUP, KEY = "org.gnome.desktop.a11y.interface", "high-contrast"


class Settings(dbus.service.Object):
    def __init__(self, bus, value):
        super().__init__(bus, "/org/freedesktop/portal/desktop")
        self.value = value

    @dbus.service.method(SETTINGS, in_signature="ss", out_signature="v")
    def Read(self, group, key):
        print(f"asked for {group} {key}", file=sys.stderr, flush=True)
        if (group, key) != (GROUP, KEY):
            raise dbus.exceptions.DBusException("Requested setting not found",
                                                name="org.freedesktop.portal.Error.NotFound")
        return dbus.Boolean(self.value, variant_level=2)

    @dbus.service.signal(SETTINGS, signature="ssv")
    def SettingChanged(self, group, key, value):
        pass

    def set(self, value):
        self.value = value
        self.SettingChanged(GROUP, KEY, dbus.Boolean(value, variant_level=1))


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    settings = Settings(bus, sys.argv[1] == "true")
    name = dbus.service.BusName("org.freedesktop.portal.Desktop", bus)
    loop = GLib.MainLoop()

    def heard(channel, _condition):
        line = channel.readline()
        if not line:
            loop.quit()
            return False
        settings.set(line.strip() == "true")
        print(f"high-contrast set to {line.strip()}", file=sys.stderr, flush=True)
        return True
    GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.IO_IN | GLib.IO_HUP, heard)
    print("ready", flush=True)
    loop.run()
    del name


if __name__ == "__main__":
    main()
