#!/usr/bin/python3
"""Reads the viewer's windows over AT-SPI, as assistive tools do.

  xvfb-atspi.py [--window TITLE] wait STATUS
      waits until the window's status bar reads STATUS;
  xvfb-atspi.py [--window TITLE] check NAME=VALUE...
      compares each named field's text; the name "focus" stands for the name
      of the control that has the focus, "button NAME" for a push button
      named NAME (its value is empty);
  xvfb-atspi.py [--window TITLE] read NAME
      prints the text of the field named NAME, once the field has one;
  xvfb-atspi.py suggestions ENTRY...
      waits until the list of suggestions under "Search for" shows these
      entries, and only these (none: until no list shows);
  xvfb-atspi.py entry ENTRY
      prints the screen point at the middle of that suggestion;
  xvfb-atspi.py [--window TITLE] description NAME
      prints the description of the window's control named NAME;
  xvfb-atspi.py [--window TITLE] shows NAME=VALUE...
      waits until each named field reads so, where "label TEXT" stands for a
      label that reads TEXT (its value is empty) and "table NAME" for the
      number of rows of the table named NAME;
  xvfb-atspi.py [--window TITLE] point ROLE NAME
      prints the screen point at the middle of the window's control of that
      role and name, a table's column headers among them ("table column header" H).

TITLE is the window's title, "MPCORB Data" (the main window) unless given.
Each waits up to 20 seconds and exits with 1 and a message where what it
waits for does not come.
"""
import sys
import time

import pyatspi

MAIN_WINDOW = "MPCORB Data"
SUGGESTIONS = "Suggestions for Search for"
PATIENCE_SECONDS = 20


def fail(message):
    sys.exit(f"xvfb-atspi: {message}")


def top_levels():
    """The viewer's windows and popups, as AT-SPI lists them."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "mpcorb-viewer":
            yield from (child for child in app if child is not None)


def top_level(name, role=None):
    """The viewer's showing top level of that name (and role), or None."""
    for child in top_levels():
        if (child.name == name and (role is None or child.getRoleName() == role)
                and child.getState().contains(pyatspi.STATE_SHOWING)):
            return child
    return None


# What a field reader takes as one control; the walk goes no further down.
LEAF_ROLES = ("text", "status bar", "push button", "table")


def controls(root):
    """Every control under root, breadth first: the panels' fields lie one
    level further down than the window's own."""
    pending = list(root)
    while pending:
        control = pending.pop(0)
        if control is None:
            continue
        yield control
        if control.getRoleName() not in LEAF_ROLES:
            pending.extend(control)


def shown(window):
    """The window's fields by name, and what its status bar reads."""
    fields, status = {}, None
    for control in controls(window):
        role = control.getRoleName()
        if control.getState().contains(pyatspi.STATE_FOCUSED):
            fields["focus"] = control.name
        if role == "text":
            text = control.queryText()
            fields[control.name] = text.getText(0, text.characterCount)
        elif role == "status bar":
            status = control.name
        elif role == "push button" and control.name:
            fields["button " + control.name] = ""
        elif role == "label" and control.name:
            fields["label " + control.name] = ""
        elif role == "table":
            fields["table " + control.name] = str(control.queryTable().nRows)
    return fields, status


def read(title):
    window = top_level(title)
    return shown(window) if window is not None else ({}, None)


def suggestions():
    return top_level(SUGGESTIONS, role="list")


def entries():
    shown_list = suggestions()
    return [] if shown_list is None else [item.name for item in shown_list]


def until(condition):
    """True once condition() holds, False after the patience runs out."""
    deadline = time.monotonic() + PATIENCE_SECONDS
    while not condition():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.2)
    return True


def wait(title, status):
    if not until(lambda: read(title)[1] == status):
        fail(f"the status reads {read(title)[1]!r}, not {status!r}")


def check(title, pairs):
    fields, _ = read(title)
    wrong = []
    for pair in pairs:
        name, expected = pair.split("=", 1)
        if fields.get(name) != expected:
            wrong.append(f"{name}: {fields.get(name)!r}, expected {expected!r}")
    if wrong:
        fail("\nxvfb-atspi: ".join(wrong))


def read_field(title, name):
    if not until(lambda: read(title)[0].get(name)):
        fail(f"the field {name!r} stays empty")
    print(read(title)[0][name])


def wait_for_suggestions(expected):
    if not until(lambda: entries() == expected):
        fail(f"the suggestions read {entries()!r}, not {expected!r}")


def entry_point(name):
    for item in suggestions() or []:
        if item.name == name:
            x, y, width, height = item.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            print(x + width // 2, y + height // 2)
            return
    fail(f"no suggestion {name!r}")


def description(title, name):
    def found():
        window = top_level(title)
        if window is None:
            return None
        return next((control for control in controls(window) if control.name == name), None)
    if not until(lambda: found() is not None):
        fail(f"no control {name!r} in {title!r}")
    print(found().description)


def wait_until_shown(title, pairs):
    expected = dict(pair.split("=", 1) for pair in pairs)
    def wrong():
        fields, _ = read(title)
        return {name: fields.get(name) for name, value in expected.items()
                if fields.get(name) != value}
    if not until(lambda: not wrong()):
        fail(f"in {title!r}, {wrong()!r} rather than {expected!r}")


def point(title, role, name):
    """Searched through every level, cells and headers of tables included."""
    def found():
        window = top_level(title)
        pending = [] if window is None else list(window)
        while pending:
            control = pending.pop(0)
            if control is None:
                continue
            if control.getRoleName() == role and control.name == name:
                return control
            if control.childCount < 200:
                pending.extend(control)
        return None
    if not until(lambda: found() is not None):
        fail(f"no {role} {name!r} in {title!r}")
    x, y, width, height = found().queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    print(x + width // 2, y + height // 2)


def main(arguments):
    title = MAIN_WINDOW
    if arguments[:1] == ["--window"]:
        title, arguments = arguments[1], arguments[2:]
    if not arguments:
        fail("no command (see the script's opening lines)")
    command, arguments = arguments[0], arguments[1:]
    if command == "wait":
        wait(title, arguments[0])
    elif command == "check":
        check(title, arguments)
    elif command == "read":
        read_field(title, arguments[0])
    elif command == "suggestions":
        wait_for_suggestions(arguments)
    elif command == "entry":
        entry_point(arguments[0])
    elif command == "description":
        description(title, arguments[0])
    elif command == "shows":
        wait_until_shown(title, arguments)
    elif command == "point":
        point(title, arguments[0], arguments[1])
    else:
        fail(f"no command {command!r}")


if __name__ == "__main__":
    main(sys.argv[1:])
