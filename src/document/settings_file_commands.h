#pragma once
// The File menu of the main window (New, Open, Save, Save as), the settings file
// named on the command line and the save offered when the window closes.
//
// The current file is DocumentCore::settingsFileName(); status-bar panel 2 shows it.
#include <string>

namespace ostil::document {

class DocumentCore;

// Registers the click rules of New1, Open1, Save1 and Saveas1 (the window's
// loadSettingsFile and saveSettingsAs run LoadSettingsFile and Saveas1Click).
void installSettingsFileCommands(DocumentCore& w);

// New and Open first offer to save unsaved changes (DocumentCore::mayDiscardChanges).
// Applies the selected model's defaults; the current file stays.
void New1Click(DocumentCore& w);
// Asks for a file and loads it when its name ends in ".bvs" (any case).
void Open1Click(DocumentCore& w);
// Open with the dialog starting in the given folder.
void openSettingsFileFrom(DocumentCore& w, const std::string& folder);
// What Open does with the name the dialog gave (empty: cancelled).
void openChosenSettingsFile(DocumentCore& w, const std::string& chosen);
// Writes the current file at once, or runs Save as when there is none.
void Save1Click(DocumentCore& w);
// Asks for a name, asks again before replacing a file, and writes; true when the
// file was written.
bool Saveas1Click(DocumentCore& w);

// Writes the controls to the current file, logging "Write file: " + path first.
// A failure is shown in a message box; the earlier file stays as it was.
bool SaveSettingsFile(DocumentCore& w);
// Reads the current file into the controls, logging "Read file: " + path first.
// A short or damaged file is refused whole with a message box naming the file, the
// record and its key; the controls stay as they were and the current file goes
// back to previousName.
bool LoadSettingsFile(DocumentCore& w, const std::string& previousName);

}  // namespace ostil::document
