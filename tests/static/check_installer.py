#!/usr/bin/env python3
"""Checks the built Windows Installer package by its tables, read with
msiinfo (msitools): what Wine cannot show because it does not apply it
(the data folder's owner and access rights, the files put in place whatever
lies there) and what a German Windows 7 needs of the package (a
per-machine, 32-bit, German package that replaces older versions), and
the custom actions that install the logon image (LOGONIMAGE) and put the
first image back at removal: what runs, as whom, when, and under which
condition.

usage: check_installer.py <Pelmora.msi>
"""
import os
import re
import subprocess
import sys
import tempfile

VERSION = "1.0.0.2"
# The programs' own version (their version resources).
PROGRAM_VERSION = "1.0.0.2"
PROGRAM_LANGUAGE = "1031"  # German
# Never changes: Windows finds the installed product to replace by it.
UPGRADE_CODE = "{7B471093-539B-4391-8305-8A4EDFE0A8FF}"
DATA_FOLDER = r"CommonAppDataFolder\Bild Windows-Dovuzovaz ZORVAN"
PROGRAM_FOLDER = r"ProgramFilesFolder\Pelmora"

# file name -> the folder the package puts it in
FILES = {
    "Pelmora.exe": PROGRAM_FOLDER,
    "dummy.jpg": DATA_FOLDER,
    "Tesmar1.exe": DATA_FOLDER,
    "Tesmar0.exe": DATA_FOLDER,
}

# Access rights (winnt.h) and the SDDL letters for them.
RIGHTS = {
    "GA": 0x10000000, "GR": 0x80000000, "GW": 0x40000000, "GX": 0x20000000,
    "FA": 0x001F01FF, "FR": 0x00120089, "FW": 0x00120116, "FX": 0x001200A0,
    "SD": 0x00010000, "RC": 0x00020000, "WD": 0x00040000, "WO": 0x00080000,
    "CC": 0x1, "DC": 0x2, "LC": 0x4, "SW": 0x8, "RP": 0x10, "WP": 0x20, "DT": 0x40, "LO": 0x80, "CR": 0x100,
}
FULL_CONTROL = {RIGHTS["FA"], RIGHTS["GA"]}
SIDS = {"SY": "S-1-5-18", "BA": "S-1-5-32-544", "BU": "S-1-5-32-545"}
# A user may make the data folder before the package comes; only an owner
# of these stops its maker from changing its list again.
OWNERS = {"S-1-5-18", "S-1-5-32-544"}  # SYSTEM, Administrators
# who -> (rights test, what it must be)
WANTED_ACES = {
    "S-1-5-18": (lambda mask: mask in FULL_CONTROL, "full control"),  # SYSTEM
    "S-1-5-32-544": (lambda mask: mask in FULL_CONTROL, "full control"),  # Administrators
}
# Users need nothing in the data folder; one who may read a file there could
# hold an oplock on it and keep every elevated open of it waiting.
INHERIT_TO_FILES_AND_FOLDERS = {"OI", "CI"}

# Upgrade table attributes
ONLY_DETECT, MAX_INCLUSIVE = 0x2, 0x200
COMPONENT_64BIT = 0x100


def msiinfo(*args):
    # Run in a folder of its own: exporting a table with a binary column
    # (Binary) writes its streams into the current folder.
    with tempfile.TemporaryDirectory() as scratch:
        return subprocess.run(["msiinfo", *args], capture_output=True, text=True, check=True,
                              cwd=scratch).stdout.replace("\r", "")


class Package:
    def __init__(self, path):
        self.path = os.path.abspath(path)
        self.tables = set(msiinfo("tables", self.path).split())

    def rows(self, table):
        """The table's rows as dicts; none when the package has no such table."""
        if table not in self.tables:
            return []
        # Column names, column types, table name and keys, then the rows.
        lines = msiinfo("export", self.path, table).split("\n")
        columns = lines[0].split("\t")
        return [dict(zip(columns, line.split("\t"))) for line in lines[3:] if line]

    def summary(self):
        return dict(line.split(": ", 1) for line in msiinfo("suminfo", self.path).splitlines()
                    if ": " in line)


def parse_sddl(sddl):
    """(owner SID or None, DACL flags, [(type, flags, mask, sid)]); raises ValueError."""
    match = re.fullmatch(r"(?:O:([A-Z]{2}|S(?:-\d+)+))?(?:G:(?:[A-Z]{2}|S(?:-\d+)+))?D:([A-Z]*)((?:\([^()]*\))+)", sddl)
    if not match:
        raise ValueError("not an owner, a group and a DACL alone")
    owner = SIDS.get(match.group(1), match.group(1)) if match.group(1) else None
    aces = []
    for ace in re.findall(r"\(([^()]*)\)", match.group(3)):
        kind, flags, rights, _, _, sid = ace.split(";")
        if rights.lower().startswith("0x"):
            mask = int(rights, 16)
        else:
            tokens = re.findall("..", rights)
            if "".join(tokens) != rights or any(t not in RIGHTS for t in tokens):
                raise ValueError("unknown rights %r" % rights)
            mask = 0
            for token in tokens:
                mask |= RIGHTS[token]
        aces.append((kind, set(re.findall("..", flags)), mask, SIDS.get(sid, sid)))
    return owner, set(re.findall("AI|AR|P", match.group(2))), aces


def check_rights(sddl, inheritable):
    """Faults of one security descriptor against the wanted owner and rights."""
    try:
        owner, dacl_flags, aces = parse_sddl(sddl)
    except ValueError as exc:
        return ["%s: %s" % (sddl, exc)]
    faults = []
    if owner not in OWNERS:
        faults.append("owner %s: wanted SYSTEM or Administrators (O:SY, O:BA), or a folder made beforehand "
                      "stays its maker's" % (owner or "not set"))
    if "P" not in dacl_flags:
        faults.append("not protected from inheritance: C:\\ProgramData lets every user create files")
    seen = set()
    for kind, flags, mask, sid in aces:
        if kind != "A" or sid not in WANTED_ACES:
            faults.append("unexpected entry %s for %s" % (kind, sid))
            continue
        seen.add(sid)
        test, wanted = WANTED_ACES[sid]
        if not test(mask):
            faults.append("%s has 0x%08X, wanted %s" % (sid, mask, wanted))
        if inheritable and not INHERIT_TO_FILES_AND_FOLDERS <= flags:
            faults.append("%s: not inherited by what is created in the folder (flags %s)"
                          % (sid, "".join(sorted(flags)) or "none"))
    for sid in sorted(set(WANTED_ACES) - seen):
        faults.append("no entry for %s" % sid)
    return faults


def folder_paths(package):
    """Directory id -> path from the root folders, such as ProgramFilesFolder\\Pelmora."""
    rows = {row["Directory"]: row for row in package.rows("Directory")}

    def path(key):
        row = rows[key]
        name = row["DefaultDir"].split(":")[0].split("|")[-1]
        parent = row["Directory_Parent"]
        if not parent or parent == "TARGETDIR" or parent == key:
            return key
        return path(parent) if name == "." else path(parent) + "\\" + name
    return {key: path(key) for key in rows}


def check_rights_of_data_folder(package):
    faults = []
    if package.rows("LockPermissions"):
        faults.append("LockPermissions has rows: Windows Installer 5.0 refuses a package with both tables")
    locks = {}
    for row in package.rows("MsiLockPermissionsEx"):
        locks.setdefault((row["Table"], row["LockObject"]), []).append(row)
    paths = folder_paths(package)
    folders = [key for key, path in paths.items() if path == DATA_FOLDER]
    components = {row["Component"]: row for row in package.rows("Component")}
    objects = [("CreateFolder", key, "the data folder", True) for key in folders
               if any(row["Directory_"] == key for row in package.rows("CreateFolder"))]
    objects += [("File", row["File"], row["FileName"], False) for row in package.rows("File")
                if paths.get(components[row["Component_"]]["Directory_"]) == DATA_FOLDER]
    if not any(table == "CreateFolder" for table, *_ in objects):
        faults.append("the data folder is not in CreateFolder, so no rights can be set on it")
    for table, key, what, inheritable in objects:
        rows = locks.get((table, key), [])
        if len(rows) != 1:
            faults.append("%s: %d rows in MsiLockPermissionsEx, wanted 1" % (what, len(rows)))
            continue
        if rows[0]["Condition"]:
            faults.append("%s: rights only under the condition %s" % (what, rows[0]["Condition"]))
        faults += ["%s: %s" % (what, fault) for fault in check_rights(rows[0]["SDDLText"], inheritable)]
    return faults


# Custom action type bits.
EXE_FROM_FILE = 18
TYPE_MASK = 0x3F
CONTINUE = 64  # the exit code is ignored
IN_SCRIPT = 1024  # deferred
NO_IMPERSONATE = 2048  # as LocalSystem
ROLLBACK, COMMIT = 256, 512
ERROR_MESSAGE = 19
SET_PROPERTY = 51

# The image action runs for an administrator (SYSTEM at a Group Policy
# start included) only, and only where the logon screen reads the folder.
RUNS = 'LOGONIMAGE AND NOT (REMOVE~="ALL") AND AdminUser'
INSTALL = RUNS + ' AND VersionNT=601'
# action -> (type, source file name, command line, condition)
IMAGE_ACTIONS = {
    "InstallLogonImage": (EXE_FROM_FILE | IN_SCRIPT | NO_IMPERSONATE, "Pelmora.exe",
                          '/install "[LOGONIMAGE]" /quiet', INSTALL + ' AND NOT (FITIMAGE="1")'),
    "InstallLogonImageFit": (EXE_FROM_FILE | IN_SCRIPT | NO_IMPERSONATE, "Pelmora.exe",
                             '/install "[LOGONIMAGE]" /fit /quiet', INSTALL + ' AND FITIMAGE="1"'),
    "RestoreFirstImage": (EXE_FROM_FILE | CONTINUE | IN_SCRIPT | NO_IMPERSONATE, "Pelmora.exe",
                          "/restore-first /or-stock /quiet",
                          'REMOVE~="ALL" AND NOT UPGRADINGPRODUCTCODE AND PELMORAIMAGE'),
}
REFUSAL = (RUNS + ' AND (LOGONIMAGE >< PelmoraQuote OR LOGONIMAGE << "/" OR LOGONIMAGE << "-"'
           ' OR LOGONIMAGE >> "\\")')
IMAGE_MARK = ("SOFTWARE\\ZORVAN\\Pelmora", "ImageInstalled")
HKLM = 2


def check_image_actions(package, properties):
    """The logon image's custom actions, their order and conditions, and the
    mark that remembers an installed image."""
    faults = []
    actions = {row["Action"]: row for row in package.rows("CustomAction")}
    sequence = {row["Action"]: row for row in package.rows("InstallExecuteSequence")}
    number = {action: int(row["Sequence"]) for action, row in sequence.items()}
    files = {row["File"]: (row["FileName"].split("|")[-1], row["Component_"]) for row in package.rows("File")}
    paths = folder_paths(package)
    components = {row["Component"]: row for row in package.rows("Component")}
    wanted_actions = set(IMAGE_ACTIONS) | {"RefuseLogonImage", "TellImageNotShown", "CheckDataFolder",
                                           "SetMakeDataFolder", "MakeDataFolder"}
    for action in sorted(set(actions) - wanted_actions):
        faults.append("unexpected custom action %s" % action)

    for action, (kind, file_name, target, condition) in IMAGE_ACTIONS.items():
        row = actions.get(action)
        if row is None:
            faults.append("no custom action %s" % action)
            continue
        if int(row["Type"]) != kind:
            faults.append("%s has type %s, wanted %d (exe of an installed file, deferred, no impersonation%s)"
                          % (action, row["Type"], kind, ", exit code ignored" if kind & CONTINUE else
                             ", exit code checked"))
        source = files.get(row["Source"])
        if source is None or source[0] != file_name or \
                paths.get(components[source[1]]["Directory_"]) != PROGRAM_FOLDER:
            faults.append("%s runs %s, wanted the installed %s" % (action, row["Source"], file_name))
        if row["Target"] != target:
            faults.append("%s has the command line %r, wanted %r" % (action, row["Target"], target))
        if action not in sequence:
            faults.append("%s is not in InstallExecuteSequence" % action)
            continue
        if sequence[action]["Condition"] != condition:
            faults.append("%s runs under %r, wanted %r" % (action, sequence[action]["Condition"], condition))
    # Deferred actions run in script order: the image after the files are in
    # place, the first image back before they go.
    for action in ("InstallLogonImage", "InstallLogonImageFit"):
        if action in number and not number.get("InstallFiles", 1 << 30) < number[action] < \
                number.get("InstallFinalize", -1):
            faults.append("%s (%d) is not between InstallFiles and InstallFinalize" % (action, number[action]))
    if "RestoreFirstImage" in number and not number.get("InstallInitialize", 1 << 30) < \
            number["RestoreFirstImage"] < number.get("RemoveFiles", -1):
        faults.append("RestoreFirstImage (%d) is not between InstallInitialize and RemoveFiles"
                      % number["RestoreFirstImage"])

    # The refusal: an error (type 19) before anything is changed, naming the property.
    refusal = actions.get("RefuseLogonImage")
    if refusal is None or int(refusal["Type"]) & TYPE_MASK != ERROR_MESSAGE or \
            "LOGONIMAGE" not in refusal["Target"]:
        faults.append("no error action RefuseLogonImage naming LOGONIMAGE")
    elif sequence.get("RefuseLogonImage", {}).get("Condition") != REFUSAL:
        faults.append("RefuseLogonImage runs under %r, wanted %r"
                      % (sequence.get("RefuseLogonImage", {}).get("Condition"), REFUSAL))
    elif not number["RefuseLogonImage"] < number.get("InstallValidate", -1):
        faults.append("RefuseLogonImage comes after InstallValidate")
    if properties.get("PelmoraQuote") != '"':
        faults.append("PelmoraQuote is %r, wanted a double quote" % properties.get("PelmoraQuote"))

    # Another Windows: no image, but a line in the log that says why.
    told = actions.get("TellImageNotShown")
    if told is None or int(told["Type"]) != SET_PROPERTY or told["Source"] != "PelmoraHinweis" or \
            not all(word in told["Target"] for word in ("LOGONIMAGE", "Windows 7", "[VersionNT]")):
        faults.append("no action TellImageNotShown that puts the reason into PelmoraHinweis")
    elif sequence.get("TellImageNotShown", {}).get("Condition") != RUNS + " AND NOT (VersionNT=601)":
        faults.append("TellImageNotShown runs under %r, wanted %r"
                      % (sequence.get("TellImageNotShown", {}).get("Condition"), RUNS + " AND NOT (VersionNT=601)"))

    # What an ordinary user gives to a repair of an assigned package: only
    # secure properties reach the service, and all of them when the package
    # sets EnableUserControl. The upgrade table's are set by
    # FindRelatedProducts, which runs at a first install only, and so is
    # RemoveExistingProducts that reads them.
    secure = set(filter(None, properties.get("SecureCustomProperties", "").split(";")))
    upgrade_properties = {row["ActionProperty"] for row in package.rows("Upgrade")}
    for name in sorted(secure - upgrade_properties):
        faults.append("property %s is secure: a user's repair of an assigned package could set it" % name)
    if "EnableUserControl" in properties:
        faults.append("EnableUserControl is set: every property a user gives would reach the service")
    if properties.get("MSIUSEREALADMINDETECTION") != "1":
        faults.append("MSIUSEREALADMINDETECTION is not 1: AdminUser would be set for every user of an "
                      "assigned package, like Privileged")
    if sequence.get("RemoveExistingProducts", {}).get("Condition") != "NOT Installed":
        faults.append("RemoveExistingProducts runs under %r, wanted 'NOT Installed'"
                      % sequence.get("RemoveExistingProducts", {}).get("Condition"))

    # The mark: written by a component kept while either property says so,
    # read back by the search that sets PELMORAIMAGE, in the same view.
    marks = [row for row in package.rows("Registry")
             if (int(row["Root"]), row["Key"], row["Name"]) == (HKLM,) + IMAGE_MARK]
    if len(marks) != 1:
        faults.append("%d Registry rows for the mark %s, wanted 1" % (len(marks), IMAGE_MARK[1]))
    else:
        component = components.get(marks[0]["Component_"], {})
        wanted = "(%s) OR PELMORAIMAGE" % INSTALL
        if component.get("Condition") != wanted:
            faults.append("the mark's component is installed under %r, wanted %r"
                          % (component.get("Condition"), wanted))
        if component.get("KeyPath") != marks[0]["Registry"]:
            faults.append("the mark is not its component's key path")
    searches = {row["Signature_"]: row for row in package.rows("RegLocator")}
    found = [row for row in package.rows("AppSearch") if row["Property"] == "PELMORAIMAGE"]
    locator = searches.get(found[0]["Signature_"]) if found else None
    if locator is None or (int(locator["Root"]), locator["Key"], locator["Name"]) != (HKLM,) + IMAGE_MARK \
            or int(locator["Type"]) & 0x10:
        faults.append("PELMORAIMAGE is not read from the mark in the 32-bit view, as the package writes it")
    if "AppSearch" not in number or number["AppSearch"] > number.get("CostFinalize", -1):
        faults.append("AppSearch is not sequenced before CostFinalize")
    return faults


EVENT_SOURCE_KEY = "SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application\\Pelmora"
# name -> value in the Registry table: "#%" an expandable string, "#" a
# number, "-" the key itself, removed with its component.
EVENT_SOURCE = {"EventMessageFile": "#%[#PelmoraExe]", "TypesSupported": "#7", "-": ""}


def check_event_source(package):
    """The Application log's source Pelmora: its message table is the
    installed Pelmora.exe; the key comes and goes with the program."""
    faults = []
    files = {row["File"]: row["Component_"] for row in package.rows("File")}
    rows = [row for row in package.rows("Registry") if row["Key"].lower() == EVENT_SOURCE_KEY.lower()]
    found = {row["Name"]: row for row in rows}
    if len(found) != len(rows):
        faults.append("the event source's key has %d rows for %d names" % (len(rows), len(found)))
    for name, value in EVENT_SOURCE.items():
        row = found.get(name)
        if row is None:
            faults.append("event source: no row %s under HKLM\\%s" % (name, EVENT_SOURCE_KEY))
            continue
        if int(row["Root"]) != HKLM or row["Value"] != value:
            faults.append("event source: %s is %r in root %s, wanted %r in HKLM" % (name, row["Value"], row["Root"], value))
        if row["Component_"] != files.get("PelmoraExe"):
            faults.append("event source: %s belongs to %s, not to Pelmora.exe's component" % (name, row["Component_"]))
    for name in sorted(set(found) - set(EVENT_SOURCE)):
        faults.append("event source: unexpected value %s" % name)
    return faults


DLL_FROM_BINARY = 1


def check_data_folder_check(package):
    """The check of a data folder made beforehand: a DLL action whose
    failure ends the installation, run before anything is written."""
    faults = []
    actions = {row["Action"]: row for row in package.rows("CustomAction")}
    sequence = {row["Action"]: row for row in package.rows("InstallExecuteSequence")}
    number = {action: int(row["Sequence"]) for action, row in sequence.items()}
    binaries = {row["Name"] for row in package.rows("Binary")}
    row = actions.get("CheckDataFolder")
    if row is None:
        return ["no custom action CheckDataFolder"]
    if int(row["Type"]) != DLL_FROM_BINARY:
        faults.append("CheckDataFolder has type %s, wanted %d (a DLL from the Binary table, immediate, its "
                      "result checked)" % (row["Type"], DLL_FROM_BINARY))
    if row["Source"] not in binaries or row["Target"] != "CheckDataFolder":
        faults.append("CheckDataFolder calls %s in %s, not CheckDataFolder in a stored DLL" % (row["Target"], row["Source"]))
    if "CheckDataFolder" not in sequence:
        return faults + ["CheckDataFolder is not in InstallExecuteSequence"]
    if sequence["CheckDataFolder"]["Condition"] != 'NOT (REMOVE~="ALL")':
        faults.append("CheckDataFolder runs under %r, wanted every install and repair"
                      % sequence["CheckDataFolder"]["Condition"])
    # After CostFinalize has resolved DATADIR; before the first action that
    # changes anything (an upgrade's removal of the older version included).
    first_change = min(number.get(action, 1 << 30) for action in
                       ("InstallValidate", "InstallInitialize", "RemoveExistingProducts", "RemoveFiles",
                        "CreateFolders", "InstallFiles"))
    if not number.get("CostFinalize", 1 << 30) < number["CheckDataFolder"] < first_change:
        faults.append("CheckDataFolder (%d) is not between CostFinalize and the first change"
                      % number["CheckDataFolder"])

    # Again, as SYSTEM in the script, right before its first step in the
    # folder: a missing folder made with the folder's own rights.
    make, data = actions.get("MakeDataFolder"), actions.get("SetMakeDataFolder")
    if make is None or int(make["Type"]) != DLL_FROM_BINARY | IN_SCRIPT | NO_IMPERSONATE or \
            make["Source"] not in binaries or make["Target"] != "MakeDataFolder":
        return faults + ["no deferred DLL action MakeDataFolder as LocalSystem"]
    folder_rights = [row["SDDLText"] for row in package.rows("MsiLockPermissionsEx")
                     if (row["Table"], row["LockObject"]) == ("CreateFolder", "DATADIR")]
    if data is None or int(data["Type"]) != SET_PROPERTY or data["Source"] != "MakeDataFolder" or \
            [data["Target"]] != ["[DATADIR]|" + rights for rights in folder_rights]:
        faults.append("MakeDataFolder is not given the folder and its rights in MsiLockPermissionsEx (%r)"
                      % (data and data["Target"]))
    for action in ("SetMakeDataFolder", "MakeDataFolder"):
        if sequence.get(action, {}).get("Condition") != 'NOT (REMOVE~="ALL")':
            faults.append("%s runs under %r, wanted every install and repair"
                          % (action, sequence.get(action, {}).get("Condition")))
    if not number.get("SetMakeDataFolder", 1 << 30) < number.get("InstallInitialize", -1) < \
            number.get("MakeDataFolder", 1 << 30) < min(number.get(action, -1) for action in
                                                       ("RemoveFiles", "CreateFolders", "InstallFiles")):
        faults.append("MakeDataFolder is not in the script before RemoveFiles, or its data not set before")
    return faults


def check_package(package):
    faults = []
    summary = package.summary()
    # A 32-bit package installs on both kinds of Windows 7; x64 would refuse 32-bit Windows.
    if summary.get("Template") != "Intel;1031":
        faults.append("template %r, wanted a 32-bit German package 'Intel;1031'" % summary.get("Template"))
    schema = int(summary.get("Version", "0").split()[0])
    if schema < 500:
        faults.append("schema %d: MsiLockPermissionsEx needs Windows Installer 5.0 (500)" % schema)

    properties = {row["Property"]: row["Value"] for row in package.rows("Property")}
    for name, wanted in (("ProductVersion", VERSION), ("ProductLanguage", "1031"),
                         ("UpgradeCode", UPGRADE_CODE), ("ALLUSERS", "1")):
        if properties.get(name) != wanted:
            faults.append("property %s is %r, wanted %r" % (name, properties.get(name), wanted))

    faults += check_image_actions(package, properties)
    faults += check_event_source(package)
    faults += check_data_folder_check(package)

    replaces = [row for row in package.rows("Upgrade")
                if row["UpgradeCode"] == UPGRADE_CODE and not int(row["Attributes"]) & ONLY_DETECT]
    # Windows compares three parts of a version: only an inclusive top finds 1.0.0.x.
    if not any(row["VersionMax"] == VERSION and int(row["Attributes"]) & MAX_INCLUSIVE for row in replaces):
        faults.append("no Upgrade row replaces installed versions up to and including %s" % VERSION)
    for row in replaces:
        if row["ActionProperty"] not in properties.get("SecureCustomProperties", "").split(";"):  # ICE61
            faults.append("Upgrade property %s is not secure: a per-machine install drops it"
                          % row["ActionProperty"])
    if not any(row["Action"] == "RemoveExistingProducts" for row in package.rows("InstallExecuteSequence")):
        faults.append("RemoveExistingProducts is not sequenced: older versions would stay")

    paths = folder_paths(package)
    components = {row["Component"]: row for row in package.rows("Component")}
    placed = {row["FileName"].split("|")[-1]: paths.get(components[row["Component_"]]["Directory_"])
              for row in package.rows("File")}
    for name, folder in FILES.items():
        if placed.get(name) != folder:
            faults.append("%s goes to %s, wanted %s" % (name, placed.get(name), folder))
    for name in sorted(set(placed) - set(FILES)):
        faults.append("unexpected file %s" % name)
    for key, row in components.items():
        if int(row["Attributes"]) & COMPONENT_64BIT:
            faults.append("component %s is 64-bit in a 32-bit package" % key)

    # A file found under a program's name is replaced: the File table gives
    # the programs their version (an older or unversioned file loses to
    # it), and REINSTALLMODE with "a" replaces every file whatever its
    # version (the maker of a folder made beforehand may give a planted
    # program any version).
    # A versioned file names its language and is not hashed (ICE60).
    hashed = {row["File_"] for row in package.rows("MsiFileHash")}
    for row in package.rows("File"):
        name = row["FileName"].split("|")[-1]
        wanted = (PROGRAM_VERSION, PROGRAM_LANGUAGE) if name.endswith(".exe") else ("", "")
        if (row["Version"], row["Language"]) != wanted:
            faults.append("%s has the version %r and language %r in the File table, wanted %r and %r"
                          % ((name, row["Version"], row["Language"]) + wanted))
        if row["Version"] and row["File"] in hashed:
            faults.append("%s is versioned and hashed in MsiFileHash (ICE60)" % name)
    reinstall_mode = properties.get("REINSTALLMODE", "omus").lower()
    if "a" not in reinstall_mode:
        faults.append("REINSTALLMODE %r: a file found under the name of one of the package's is kept "
                      "when its version is the same or higher" % reinstall_mode)

    files = {row["File"]: row["FileName"].split("|")[-1] for row in package.rows("File")}
    shortcuts = [(row["Name"].split("|")[-1], row["Directory_"], files.get(row["Target"].strip("[#]")))
                 for row in package.rows("Shortcut")]
    if shortcuts != [("Pelmora", "ProgramMenuFolder", "Pelmora.exe")]:
        faults.append("shortcuts %s, wanted 'Pelmora' in the Start menu to Pelmora.exe" % shortcuts)

    # The program writes its state file and the record of its command-line
    # runs into the data folder. The state file goes on uninstall; one found
    # at an install or repair is not the program's (it writes one at every
    # start): it goes then too. The record stays, also after a removal.
    removals = {row["FileName"]: int(row["InstallMode"]) for row in package.rows("RemoveFile")
                if paths.get(row["DirProperty"]) == DATA_FOLDER}
    for name, mode in (("OEM-Bild", 3), ("Pelmora.log", None)):
        if removals.get(name) != mode:
            faults.append("the program's file %s is removed in mode %s, wanted %s (1: install and repair, "
                          "2: uninstall)" % (name, removals.get(name), mode or "never"))

    return faults + check_rights_of_data_folder(package)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    try:
        faults = check_package(Package(sys.argv[1]))
    except subprocess.CalledProcessError as exc:
        faults = ["msiinfo cannot read %s: %s" % (sys.argv[1], exc.stderr.strip())]
    for fault in faults:
        print(fault)
    print("installer ok" if not faults else "%d fault(s)" % len(faults))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
