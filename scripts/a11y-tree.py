"""Prints the AT-SPI tree of the running window (see a11y-tree)."""
import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

SKIP = {"filler", "panel"}  # printed only when they carry a name


def states(obj):
    s = obj.get_state_set()
    names = []
    for st in (Atspi.StateType.FOCUSABLE, Atspi.StateType.FOCUSED, Atspi.StateType.SELECTED,
               Atspi.StateType.SHOWING):
        if s.contains(st):
            names.append(st.value_nick)
    return ",".join(names)


def dump(obj, depth=0, out=None):
    role = obj.get_role_name()
    name = obj.get_name() or ""
    desc = obj.get_description() or ""
    if role not in SKIP or name:
        print("%s%s %r%s [%s]" % ("  " * depth, role, name,
                                  (" (" + desc + ")") if desc else "", states(obj)))
        depth += 1
    for i in range(min(obj.get_child_count(), 40)):
        child = obj.get_child_at_index(i)
        if child is not None:
            dump(child, depth)


def find(obj, role, name):
    if obj.get_role_name() == role and obj.get_name() == name:
        return obj
    for i in range(obj.get_child_count()):
        c = obj.get_child_at_index(i)
        if c is not None:
            hit = find(c, role, name)
            if hit is not None:
                return hit
    return None


desktop = Atspi.get_desktop(0)
for i in range(desktop.get_child_count()):
    app = desktop.get_child_at_index(i)
    if app is None or "kestrava" not in (app.get_name() or "").lower():
        continue
    for tab in ("Select", "Browse", "New Search", "Search Results", "Order Info",
                "Items on Order"):
        t = find(app, "page tab", tab)
        if t is not None:
            t.get_action_iface().do_action(0)
        print("==== page %s" % tab)
        dump(app)
