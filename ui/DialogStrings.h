// Identifiers of the message dialogs' captions in the program's string table
// (ui/DialogStrings.rc, linked into every program that shows a dialog).
#pragma once

// Dialog kinds, in the order of DialogKind (dkWarning to dkConfirmation).
#define IDS_KIND_FIRST 64500
// Dialog buttons, in the order of DialogButton (dbYes to dbHelp).
#define IDS_BUTTON_FIRST 64510
