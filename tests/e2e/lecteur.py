#!/usr/bin/python3
# A screen reader's pass over one program on the accessibility bus: from the desktop, the application whose
# process id is given, walked as a reader walks it (only what shows, the rows of lists and a pop-up's choices
# read as data). One line for each fault: a window without a title, a showing control without a name, a bare
# container (a filler), a pop-up named by its value, a control outside its window. Then one line
# "menu <path> [off]" for every item of the menu bars and of every menu showing, opened or not, with "off" where
# the reader is told it is disabled; last, "end". Exits 1 when the application is not on the bus. Given the
# rectangle of one of its windows on the screen (x,y,width,height), it reads that window alone. With --serve it
# stays, and reads once for each line of its input (empty for the whole program, or a window's rectangle), each
# reading ended by "end". Before "end", one line "item X,Y,W,H<tab>role<tab>name<tab>value<tab>states" for every
# showing item, its place in its window's coordinates, its value what a reader says of it (a slider's
# "value min..max", a pop-up's chosen choice, a switch's face where it has more than two), its states those a
# reader tells (checked, selected, ...).
# Each item's line ends with "<tab>W,H", its size read in screen coordinates. In --serve, a line
# "press X,Y,W,H<tab>PARENT<tab>NAME[<tab>X,Y,W,H[<tab>KEYS]]" presses, through its action, the showing push button NAME inside
# PARENT in that window (the one at that place in it, when given, not when empty), then, given KEYS, types them
# through the X server (xdotool's names) the moment the press is answered, printing "pressed" or a fault, then "end"; a line "menu MENU<tab>...<tab>ITEM" presses the item of the
# menu bar's by its names from the bar down, shown or not (printing "pressed in N ms" or a fault), then "end".
# With --values it listens instead: once it listens it prints "listening", then one line "value NAME<tab>VALUE"
# for each value change the program tells a reader of (a slider's "value min..max"), "state NAME<tab>STATE<tab>0|1"
# for each state it tells changed (expanded, selected, focused, checked), "children NAME" for each list whose
# items changed (a scroll), and "text NAME<tab>TEXT" for each new text it tells (a switch's face), until its input
# ends.
#   lecteur.py PID [X,Y,WIDTH,HEIGHT | --serve | --values]

import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi

# A reader waits for the program's answer as long as a busy machine makes it take (the library's own wait,
# 0.8 s, is shorter than a loaded machine gives a process's main thread): an answer that never comes still fails.
Atspi.set_timeout(30000, 60000)

R = pyatspi
# What a user acts on or reads as a control: each needs a name.
NOMMES = {
    R.ROLE_PUSH_BUTTON, R.ROLE_TOGGLE_BUTTON, R.ROLE_CHECK_BOX, R.ROLE_RADIO_BUTTON, R.ROLE_COMBO_BOX,
    R.ROLE_ENTRY, R.ROLE_PASSWORD_TEXT, R.ROLE_SLIDER, R.ROLE_SPIN_BUTTON, R.ROLE_LIST, R.ROLE_TREE,
    R.ROLE_TABLE, R.ROLE_TREE_TABLE, R.ROLE_CANVAS, R.ROLE_PAGE_TAB, R.ROLE_PROGRESS_BAR, R.ROLE_DIAL,
    R.ROLE_LINK, R.ROLE_MENU, R.ROLE_MENU_ITEM, R.ROLE_CHECK_MENU_ITEM,
    R.ROLE_RADIO_MENU_ITEM, R.ROLE_PANEL, R.ROLE_SCROLL_BAR,
}
# A window, said by its title as it comes.
FENETRES = {R.ROLE_FRAME, R.ROLE_DIALOG, R.ROLE_WINDOW}
# Read as data: their children are rows and choices.
DONNEES = {R.ROLE_LIST, R.ROLE_TREE, R.ROLE_TABLE, R.ROLE_TREE_TABLE, R.ROLE_COMBO_BOX}
MENUS = {R.ROLE_MENU, R.ROLE_MENU_ITEM, R.ROLE_CHECK_MENU_ITEM, R.ROLE_RADIO_MENU_ITEM}


def etats(a):
    try:
        return a.getState()
    except Exception:
        return None


def rect(a):
    try:
        e = a.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return (e.x, e.y, e.width, e.height)
    except Exception:
        return None


def enfants(a):
    try:
        return [a.getChildAtIndex(i) for i in range(a.childCount)]
    except Exception:
        return []


def nom(a):
    try:
        return a.name or ""
    except Exception:
        return ""


def dans_fenetre(a):
    try:
        e = a.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        return "%d,%d,%d,%d" % (e.x, e.y, e.width, e.height)
    except Exception:
        return "?"


def choisi(a):
    # What a pop-up shows as chosen: its text, else its list's selected choice; a list's selected row.
    try:
        t = a.queryText()
        texte = t.getText(0, t.characterCount)
        if texte:
            return texte
    except Exception:
        pass
    for c in enfants(a):
        for choix in (enfants(c) if c is not None else []) + ([c] if c is not None else []):
            cs = etats(choix)
            if cs is not None and cs.contains(R.STATE_SELECTED):
                return nom(choix)
    return ""


def valeur(a, role):
    try:
        v = a.queryValue()
        return "%g %g..%g" % (v.currentValue, v.minimumValue, v.maximumValue)
    except Exception:
        pass
    if role in (R.ROLE_COMBO_BOX, R.ROLE_LIST):
        return choisi(a)
    if role == R.ROLE_CHECK_BOX:
        # A switch of more faces than on and off says the face it shows as its text.
        try:
            t = a.queryText()
            return t.getText(0, t.characterCount)
        except Exception:
            return ""
    return ""


DITS_CHANGES = {"expanded", "selected", "focused", "checked"}
DITS = [(R.STATE_CHECKED, "checked"), (R.STATE_SELECTED, "selected"), (R.STATE_EXPANDABLE, "expandable"),
        (R.STATE_EXPANDED, "expanded"), (R.STATE_PRESSED, "pressed"), (R.STATE_CHECKABLE, "checkable")]


def element(a, role, n, items):
    s = etats(a)
    dits = [mot for etat, mot in DITS if s is not None and s.contains(etat)]
    r = rect(a)
    items.append("item %s\t%s\t%s\t%s\t%s\t%s" % (dans_fenetre(a), a.getRoleName(), n.replace("\t", " "),
                                                  valeur(a, role), " ".join(dits), "%d,%d" % r[2:] if r else "?"))


def rencontre(r, f):
    return r[0] < f[0] + f[2] and f[0] < r[0] + r[2] and r[1] < f[1] + f[3] and f[1] < r[1] + r[3]


def menus(a, chemin, lignes, vus):
    for c in enfants(a):
        if c is None or c in vus:
            continue
        vus.append(c)
        role = c.getRole()
        if role == R.ROLE_SEPARATOR:
            continue
        ici = chemin + " > " + nom(c)
        if role in MENUS:
            s = etats(c)
            lignes.append("menu" + ici + ("" if s and s.contains(R.STATE_ENABLED) else " off"))
        menus(c, ici, lignes, vus)


def parcourir(a, chemin, fenetre, fautes, lignes, items):
    s = etats(a)
    if s is None or not s.contains(R.STATE_SHOWING) or not s.contains(R.STATE_VISIBLE):
        return
    role = a.getRole()
    n = nom(a)
    ici = chemin + " / " + (n if n else "<%s>" % a.getRoleName())
    element(a, role, n, items)
    if role == R.ROLE_MENU_BAR:
        menus(a, "", lignes, [])
        return
    if role in (R.ROLE_MENU, R.ROLE_POPUP_MENU) and chemin.count(" / ") == 0:
        menus(a, " " + (n or "<menu>"), lignes, [])
    if role == R.ROLE_FILLER:
        fautes.append(ici + ": a filler")
    if role in NOMMES and not n.strip():
        fautes.append(ici + ": no name")
    if role in FENETRES and not chemin and not n.strip():
        fautes.append(ici + ": no title")
    if role == R.ROLE_COMBO_BOX and n:
        for c in enfants(a):
            for choix in enfants(c) if c is not None else []:
                cs = etats(choix)
                if cs is not None and cs.contains(R.STATE_SELECTED) and nom(choix) == n:
                    fautes.append(ici + ": a pop-up named by its value")
    r = rect(a)
    if fenetre is None:
        fenetre = r
    elif r and fenetre and r[2] > 0 and r[3] > 0 and not rencontre(r, fenetre):
        fautes.append(ici + ": outside its window")
    if role in DONNEES:
        return
    for c in enfants(a):
        if c is not None:
            parcourir(c, ici, fenetre, fautes, lignes, items)


def application(pid):
    # The application joins the bus once its bridge has reached it: waited for, 30 s at most.
    fin = time.monotonic() + 30
    while time.monotonic() < fin:
        for a in enfants(pyatspi.Registry.getDesktop(0)):
            try:
                if a is not None and a.get_process_id() == pid:
                    return a
            except Exception:
                pass
        time.sleep(0.1)
    return None


def choisies(appli, seule):
    fenetres = [f for f in enfants(appli) if f is not None]
    if seule is None:
        return fenetres
    memes = [f for f in fenetres if rect(f) == seule]
    if memes:
        return memes
    # A window manager's frame moves what the bus says of a window's place from what the program has of it
    # (by the frame's border and title bar), and a window just shown may still be where it was made, the
    # manager's placing not yet heard of: the window of that size nearest to the place.
    def ecart(f):
        r = rect(f)
        return abs(r[0] - seule[0]) + abs(r[1] - seule[1]) if r and r[2:] == seule[2:] else None
    proches = [(ecart(f), i) for i, f in enumerate(fenetres) if ecart(f) is not None]
    return [fenetres[min(proches)[1]]] if proches else []


def lire(appli, seule):
    fautes, lignes, items = [], [], []
    lues = 0
    # A window just shown (a presentation going full screen) reaches its place and size on the bus a little
    # after the program asked: looked for again until it is there, 10 s at most.
    fin = time.monotonic() + 10
    fenetres = choisies(appli, seule)
    while not fenetres and time.monotonic() < fin:
        time.sleep(0.05)
        fenetres = choisies(appli, seule)
    for fenetre in fenetres:
        parcourir(fenetre, "", None, fautes, lignes, items)
        lues += 1
    if seule is not None and lues == 0:
        fautes.append(" no window at %d,%d,%d,%d among %s" % (seule + ([rect(f) for f in enfants(appli)],)))
    for l in fautes:
        print("fault " + l)
    for l in lignes + items:
        print(l)
    print("end", flush=True)


def au_lieu(c, place):
    # Whether c lies at place (X,Y,W,H in its window): its place and its window's on the desktop, as the
    # program gives both (a window manager's frame moves what the bus says of the window coordinates).
    r, f = rect(c), fenetre_de(c)
    return r is not None and f is not None and "%d,%d,%d,%d" % (r[0] - f[0], r[1] - f[1], r[2], r[3]) == place


def fenetre_de(c):
    a = c
    while a is not None and a.getRole() not in FENETRES:
        try:
            a = a.parent
        except Exception:
            return None
    return rect(a) if a is not None else None


def chercher(a, parent, n, place=None):
    # The showing item named n whose parent is named parent, at or below a; given its place in its window
    # (X,Y,W,H), the one there among those of that name.
    s = etats(a)
    if s is None or not s.contains(R.STATE_SHOWING):
        return None
    for c in enfants(a):
        if c is None:
            continue
        if nom(c) == n and nom(a) == parent and (place is None or au_lieu(c, place)):
            cs = etats(c)
            if cs is not None and cs.contains(R.STATE_SHOWING):
                return c
        # A list's rows are looked for in the list named as their parent alone.
        if c.getRole() not in DONNEES or nom(c) == parent:
            t = chercher(c, parent, n, place)
            if t is not None:
                return t
    return None


def presser(appli, seule, parent, n, place=None, touches=None):
    b = None
    for f in choisies(appli, seule):
        if f is not None and b is None:
            b = chercher(f, parent, n, place)
    if b is None:
        print("fault no %s in %s" % (n, parent))
    else:
        try:
            actions = b.queryAction()
            noms = [actions.getName(i) for i in range(actions.nActions)]
            # The keys' typist started first: they follow the press's answer at once.
            frappe = subprocess.Popen(["xdotool", "-"], stdin=subprocess.PIPE) if touches else None
            actions.doAction(noms.index("Press") if "Press" in noms else 0)
            if frappe is not None:
                frappe.communicate(("key %s\n" % touches).encode())
            print("pressed")
        except Exception as e:
            print("fault %s: %s" % (n, e))
    print("end", flush=True)


def barre(a):
    # The first menu bar at or below a.
    if a.getRole() == R.ROLE_MENU_BAR:
        return a
    for c in enfants(a):
        if c is not None and c.getRole() not in DONNEES:
            b = barre(c)
            if b is not None:
                return b
    return None


def dans_menus(a, chemin):
    # The item at the end of chemin (the names from the bar down), shown or not: a menu's items are there to be
    # pressed by their names while the menu is closed.
    if not chemin:
        return a
    for c in enfants(a):
        if c is None:
            continue
        if nom(c) == chemin[0]:
            t = dans_menus(c, chemin[1:])
            if t is not None:
                return t
        if c.getRole() == R.ROLE_POPUP_MENU or (c.getRole() == R.ROLE_MENU and nom(c) == nom(a)):
            # The menu an item opens, named as the item.
            t = dans_menus(c, chemin)
            if t is not None:
                return t
    return None


def presser_menu(appli, chemin):
    b = None
    for f in enfants(appli):
        m = barre(f) if f is not None and b is None else None
        if m is not None:
            b = dans_menus(m, chemin)
    if b is None:
        barres = [barre(f) for f in enfants(appli) if f is not None]
        print("fault no menu item %s among %s" % (" > ".join(chemin), [[(nom(c), c.getRoleName(), [(nom(d), d.getRoleName()) for d in enfants(c)]) for c in enfants(m)] for m in barres if m is not None]))
    else:
        try:
            actions = b.queryAction()
            noms = [actions.getName(i) for i in range(actions.nActions)]
            debut = time.monotonic()
            actions.doAction(noms.index("Press") if "Press" in noms else 0)
            print("pressed in %d ms" % ((time.monotonic() - debut) * 1000))
        except Exception as e:
            print("fault %s: %s" % (" > ".join(chemin), e))
    print("end", flush=True)


def rectangle(texte):
    return tuple(int(v) for v in texte.split(",")) if texte else None


def ecouter(pid):
    from gi.repository import GLib

    def change(e):
        try:
            if e.source is None or e.source.get_process_id() != pid:
                return
            print("value %s\t%s" % (nom(e.source).replace("\t", " "), valeur(e.source, e.source.getRole())),
                  flush=True)
        except Exception:
            pass

    def fin(*_):
        pyatspi.Registry.stop()
        return False

    def etat(e):
        try:
            if e.source is None or e.source.get_process_id() != pid or e.type.minor not in DITS_CHANGES:
                return
            print("state %s\t%s\t%d" % (nom(e.source).replace("\t", " "), e.type.minor, e.detail1), flush=True)
        except Exception:
            pass

    def enfants_changes(e):
        try:
            if e.source is not None and e.source.get_process_id() == pid:
                print("children %s" % nom(e.source).replace("\t", " "), flush=True)
        except Exception:
            pass

    pyatspi.Registry.registerEventListener(change, "object:property-change:accessible-value")
    pyatspi.Registry.registerEventListener(etat, "object:state-changed")
    def texte(e):
        try:
            if e.source is not None and e.source.get_process_id() == pid and e.type.minor == "insert":
                t = e.source.queryText()
                print("text %s\t%s" % (nom(e.source).replace("\t", " "), t.getText(0, t.characterCount)), flush=True)
        except Exception:
            pass

    pyatspi.Registry.registerEventListener(enfants_changes, "object:children-changed")
    pyatspi.Registry.registerEventListener(texte, "object:text-changed")
    GLib.io_add_watch(sys.stdin.fileno(), GLib.IO_IN | GLib.IO_HUP | GLib.IO_ERR, fin)
    print("listening", flush=True)
    pyatspi.Registry.start()
    return 0


def main():
    pid = int(sys.argv[1])
    appli = application(pid)
    if appli is None:
        print("no application of process %d on the bus" % pid, flush=True)
        return 1
    if len(sys.argv) > 2 and sys.argv[2] == "--values":
        return ecouter(pid)
    if len(sys.argv) > 2 and sys.argv[2] == "--serve":
        # One reading for each line read (empty: the whole program; a rectangle: that window), until the end of
        # the input: a reader that stays, as a screen reader stays, instead of one started for each reading.
        for ligne in sys.stdin:
            if ligne.startswith("menu "):
                presser_menu(appli, ligne[len("menu "):].rstrip("\n").split("\t"))
            elif ligne.startswith("press "):
                champs = ligne[len("press "):].rstrip("\n").split("\t")
                presser(appli, rectangle(champs[0]), champs[1], champs[2], champs[3] if len(champs) > 3 and champs[3] else None,
                        champs[4] if len(champs) > 4 and champs[4] else None)
            else:
                lire(appli, rectangle(ligne.strip()))
        return 0
    lire(appli, rectangle(sys.argv[2]) if len(sys.argv) > 2 else None)
    return 0


sys.exit(main())
