#pragma once
// The editor's command table: one row per command. A row names the handler, the routine it runs,
// its glyph, when its controls are enabled, its number in the command column (when it has one)
// and the places of its controls (menu items, tool-bar buttons, ribbon buttons, application-menu
// buttons). The editor builds every menu item and button, binds it and enables it from these rows
// (fBildModulUI.cpp); nothing else lists commands.
//
// A new command is one row here plus its routine (a slot of TBildModulForm that runs through the
// command frame of fBildModulCommands.cpp). A row without a routine is a command whose tool is not
// in the program yet: its controls exist with captions and glyphs and stay disabled.

#include <QKeySequence>
#include <QString>
#include <vector>

#include "editor/glyphs/EditorGlyphs.h"

class TBildModulForm;

// When a command's controls are enabled.
enum class CommandEnabled {
  Always,               // with or without pictures
  WithPicture,          // only while a picture is on show
  WithSeveralPictures,  // only while the list holds more than one picture
  WithUndoStep,         // disabled without a picture; the undo ring enables it
  NotYet,               // its routine waits for a dialog that is not in the program yet: disabled
};

// One control of a command. `container` names where it goes: a menu ("Datei1", "Rotation1", the
// pop-ups "PopupMenuDrehen" ...), a ribbon group ("dxBarGroupNeu" ...), the ribbon's application
// menu ("dxBarApplicationMenu1"), the command tool bar ("BefehlToolBar"), the command column
// ("EffectButtonsPanel"), the logo bar ("LogoPanel") or the header bar ("ControllBar1"). Controls
// of one container are placed in the order of `position`.
struct CommandPlace {
  enum Flag { None = 0, SeparatorBefore = 1, Checkable = 2, NoGlyph = 4, Hidden = 8 };
  const char* container;
  const char* name;  // the control's objectName
  int position = 0;
  int flags = None;
  QKeySequence key = {};
};

struct EditorCommand {
  const char* handler;  // the handler's name ("BitBtnNew0Click")
  void (TBildModulForm::*routine)() = nullptr;  // nullptr: the tool comes later
  glyphs::Glyph glyph;
  CommandEnabled enabled = CommandEnabled::Always;
  // The command column's number: the column button "BitBtnNew<n>" and the symbol tool bar's
  // "EffectToolButton<n>" are made for it, and ribbon buttons take its caption. -1: none.
  int column = -1;
  std::vector<CommandPlace> places = {};

  bool Available() const { return routine != nullptr && enabled != CommandEnabled::NotYet; }
};

// Every command of the editor, in no particular order (the places give the order).
const std::vector<EditorCommand>& EditorCommands();
// The row of a handler; nullptr when there is none.
const EditorCommand* FindEditorCommand(const QString& handler);
// The row of a column number; nullptr when there is none.
const EditorCommand* ColumnCommand(int column);
// The number of commands in the command column (the column's numbers are 0 .. count - 1).
int ColumnCommandCount();
