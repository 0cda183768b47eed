#!/usr/bin/env python3
"""A stand-in for the desktop's colour picker on a private session bus.

It owns org.freedesktop.portal.Desktop and serves
org.freedesktop.portal.Screenshot.PickColor at /org/freedesktop/portal/desktop
the way the desktop portal does: the call returns the path of a request
object, named by the caller's unique name and its handle_token, and the
outcome comes later as that object's org.freedesktop.portal.Request.Response
signal. It prints "ready" once it owns the name, then one line for every call.

  portal_standin.py colour R G B [--before-reply]   answers 0 with colour (R,G,B)
  portal_standin.py response CODE [--before-reply]  answers CODE (1 cancelled, 2 failed)
  portal_standin.py silent                          never answers; waits for Close
  portal_standin.py relay                           asks the backend, as the real portal does
  portal_standin.py backend ANSWER... [--once]      the backend, answering as above;
                                                    with --once the first call only

With --before-reply the Response signal leaves before the method's reply, as
it may from a quick desktop: only a caller that listened before calling
sees it.

The real portal asks a backend of the desktop's for the pick, under
org.freedesktop.impl.portal.desktop.NAME, and answers with the backend's
code, or with 2 when the backend's call fails, as when the backend dies
before it answers. "relay" does so with the backend started as "backend",
which prints "ready" once it owns its name and "PickColor" for each call.
"""
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

PORTAL = "org.freedesktop.portal.Desktop"
PORTAL_PATH = "/org/freedesktop/portal/desktop"
SCREENSHOT = "org.freedesktop.portal.Screenshot"
REQUEST = "org.freedesktop.portal.Request"
BACKEND = "org.freedesktop.impl.portal.desktop.standin"
IMPL_SCREENSHOT = "org.freedesktop.impl.portal.Screenshot"


def say(line):
    print(line, flush=True)


class Request(dbus.service.Object):
    @dbus.service.signal(REQUEST, signature="ua{sv}")
    def Response(self, response, results):
        pass

    @dbus.service.method(REQUEST, in_signature="", out_signature="")
    def Close(self):
        say("Close " + self.__dbus_object_path__)
        self.remove_from_connection()


class Screenshot(dbus.service.Object):
    def __init__(self, bus, answer, before_reply):
        super().__init__(bus, PORTAL_PATH)
        self.bus = bus
        self.answer = answer  # (code, results) or None for never
        self.before_reply = before_reply

    @dbus.service.method(SCREENSHOT, in_signature="sa{sv}", out_signature="o",
                         sender_keyword="sender")
    def PickColor(self, parent_window, options, sender):
        token = options.get("handle_token")
        if not isinstance(token, dbus.String):
            raise dbus.exceptions.DBusException(
                "no handle_token", name="org.freedesktop.DBus.Error.InvalidArgs")
        path = "%s/request/%s/%s" % (PORTAL_PATH, sender[1:].replace(".", "_"), token)
        say("PickColor parent=%r path=%s" % (str(parent_window), path))
        request = Request(self.bus, path)
        if self.answer is not None:
            code, results = self.answer
            if self.before_reply:
                request.Response(code, results)
            else:
                def answer_later():
                    request.Response(code, results)
                    return False  # once
                GLib.timeout_add(100, answer_later)
        return dbus.ObjectPath(path)


class Relay(dbus.service.Object):
    """The portal's Screenshot, passing each pick on to the backend."""

    def __init__(self, bus):
        super().__init__(bus, PORTAL_PATH)
        self.bus = bus

    @dbus.service.method(SCREENSHOT, in_signature="sa{sv}", out_signature="o",
                         sender_keyword="sender")
    def PickColor(self, parent_window, options, sender):
        token = options.get("handle_token")
        path = "%s/request/%s/%s" % (PORTAL_PATH, sender[1:].replace(".", "_"), token)
        say("PickColor parent=%r path=%s" % (str(parent_window), path))
        request = Request(self.bus, path)
        backend = self.bus.get_object(BACKEND, PORTAL_PATH)

        def answered(code, results):
            request.Response(code, results)

        def failed(error):
            say("backend failed: " + error.get_dbus_name())
            request.Response(dbus.UInt32(2), dbus.Dictionary({}, signature="sv"))

        backend.PickColor(dbus.ObjectPath(path), "", parent_window, options,
                          dbus_interface=IMPL_SCREENSHOT, reply_handler=answered,
                          error_handler=failed, timeout=3600)
        return dbus.ObjectPath(path)


class Backend(dbus.service.Object):
    """The desktop's picker behind the portal."""

    def __init__(self, bus, answer, once):
        super().__init__(bus, PORTAL_PATH)
        self.answer = answer
        self.once = once

    @dbus.service.method(IMPL_SCREENSHOT, in_signature="ossa{sv}", out_signature="ua{sv}",
                         async_callbacks=("reply", "error"))
    def PickColor(self, handle, app_id, parent_window, options, reply, error):
        say("PickColor handle=%s" % handle)
        if self.answer is not None:
            reply(*self.answer)
            if self.once:
                self.answer = None


def answer_from(arguments):
    if arguments[0] == "colour":
        channels = dbus.Struct([dbus.Double(float(v)) for v in arguments[1:4]], signature="ddd")
        return (dbus.UInt32(0), dbus.Dictionary({"color": channels}, signature="sv"))
    if arguments[0] == "response":
        return (dbus.UInt32(int(arguments[1])), dbus.Dictionary({}, signature="sv"))
    if arguments[0] == "silent":
        return None
    raise SystemExit(__doc__)


def main():
    arguments = [a for a in sys.argv[1:] if a not in ("--before-reply", "--once")]
    if not arguments:
        raise SystemExit(__doc__)
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    if arguments[0] == "relay":
        service = Relay(bus)
        name = dbus.service.BusName(PORTAL, bus, do_not_queue=True)
    elif arguments[0] == "backend":
        service = Backend(bus, answer_from(arguments[1:]), "--once" in sys.argv)
        name = dbus.service.BusName(BACKEND, bus, do_not_queue=True)
    else:
        service = Screenshot(bus, answer_from(arguments), "--before-reply" in sys.argv)
        name = dbus.service.BusName(PORTAL, bus, do_not_queue=True)
    say("ready")
    GLib.MainLoop().run()
    del name, service


if __name__ == "__main__":
    main()
