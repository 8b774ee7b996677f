#!/usr/bin/env python3
"""Keys into a headless mutter, and its screen out, over mutter's own remote desktop and screen cast.

Prints "node N" once the screen's PipeWire stream is there, then reads lines from stdin:
"down CODE" and "up CODE" (evdev key codes) go to mutter as the keyboard's; each is answered "ok".
Mutter takes keys only from the client that made the session, so this one process holds it.
"""
import sys

from gi.repository import Gio, GLib

BUS = Gio.bus_get_sync(Gio.BusType.SESSION)


def call(name, path, interface, method, args=None, reply=None):
    return BUS.call_sync(name, path, interface, method, args, GLib.VariantType(reply) if reply else None,
                         Gio.DBusCallFlags.NONE, 10000, None)


RD = "org.gnome.Mutter.RemoteDesktop"
SC = "org.gnome.Mutter.ScreenCast"
rd_session = call(RD, "/org/gnome/Mutter/RemoteDesktop", RD, "CreateSession", None, "(o)").unpack()[0]
session_id = call(RD, rd_session, "org.freedesktop.DBus.Properties", "Get",
                  GLib.Variant("(ss)", (RD + ".Session", "SessionId")), "(v)").unpack()[0]
sc_session = call(SC, "/org/gnome/Mutter/ScreenCast", SC, "CreateSession",
                  GLib.Variant("(a{sv})", ({"remote-desktop-session-id": GLib.Variant("s", session_id)},)),
                  "(o)").unpack()[0]
stream = call(SC, sc_session, SC + ".Session", "RecordMonitor",
              GLib.Variant("(sa{sv})", ("", {"cursor-mode": GLib.Variant("u", 0)})), "(o)").unpack()[0]
loop = GLib.MainLoop()


def stream_added(_bus, _sender, _path, _interface, _signal, params):
    print("node", params.unpack()[0], flush=True)


BUS.signal_subscribe(SC, SC + ".Stream", "PipeWireStreamAdded", stream, None, Gio.DBusSignalFlags.NONE,
                     stream_added)


def command(channel, _condition):
    line = channel.readline()
    if not line:
        loop.quit()
        return False
    what, code = line.split()
    call(RD, rd_session, RD + ".Session", "NotifyKeyboardKeycode",
         GLib.Variant("(ub)", (int(code), what == "down")))
    print("ok", flush=True)
    return True


call(RD, rd_session, RD + ".Session", "Start")
GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.IO_IN | GLib.IO_HUP, command)
loop.run()
