"""Headless desktops for the end-to-end tests: GNOME Shell (gnome.py) and KWin (kwin.py) as Wayland
compositors with XWayland, each in a private namespace (namespace.py) on a private D-Bus (bus.py)."""
