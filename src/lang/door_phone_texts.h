#pragma once
// The door-phone configurator's language texts, and the names its language step
// relies on. The list itself is data (door_phone_texts.cpp), written once.
#include "lang/language_list.h"
#include "lang/language_table.h"
#include "params/door_phone_controls.h"

#include <string>

namespace ostil::lang::doorphone {

// Windows by class name.
inline const std::string kMainForm = "TForm1";
inline const std::string kAboutForm = "TForm2";
inline const std::string kHelpForm = "TForm3";
inline const std::string kFirmwareForm = "TForm4";
inline const std::string kPanelLabelsForm = "TForm5";
inline const std::string kToneForm = "TForm6";
inline const std::string kButtonCountForm = "TForm7";
inline const std::string kLabelsForm = "TForm14";

// Main-window controls the language step itself works with.
inline const std::string& kTreeView = params::controls::kPageTree;
inline const std::string& kPageControl = params::controls::kPages;
inline const std::string& kPageTitleLabel = params::controls::kPageTitle;
constexpr int kTreeItemCount = 26;
// The page-tree entry at a position from 0 ("TreeItem0" ... "TreeItem25").
std::string treeItemName(int position);

// Action steps of the list.
inline const std::string kActionPageTitle = "pageTitle";          // page title := text of the selected tree entry
inline const std::string kActionModelTable = "modelTable";        // the model table has been read
inline const std::string kActionModelTemplate = "modelTemplate";  // apply the selected model's template

// Named stored texts (each is the language text with the fixed composition given in the list).
inline const std::string kProgramTitle = "ProgramTitle";                // Info 1 + two blanks
inline const std::string kMailAddress = "MailAddress";                  // Info 10
inline const std::string kMailSubject = "MailSubject";                  // Info 11
inline const std::string kWebAddress = "WebAddress";                    // Info 14
inline const std::string kStatusFilePrefix = "StatusFilePrefix";        // Menu 28
inline const std::string kStatusResetPrefix = "StatusResetPrefix";      // Menu 29
inline const std::string kRemoteText = "RemoteText";                    // Menu 31
inline const std::string kLogOnCaption = "LogOnCaption";                // Menu 45
inline const std::string kLogOffCaption = "LogOffCaption";              // Menu 46
inline const std::string kKeypadProgramFile = "KeypadProgramFile";      // Menu 47
inline const std::string kRelayTwoTreeText = "RelayTwoTreeText";        // Tree 5 + " 2"
inline const std::string kExternalCodesTwoTreeText = "ExternalCodesTwoTreeText";  // Tree 6 + " 2"
inline const std::string kButtonsTreeText = "ButtonsTreeText";          // Tree 13
inline const std::string kPrintTitleSuffix = "PrintTitleSuffix";        // " " + Message 24
inline const std::string kEepromErrorDetail = "EepromErrorDetail";      // "      - " + Message 50 + " -"
inline const std::string kLengthErrorDetail = "LengthErrorDetail";      // "      - " + Message 52 + " -"
inline const std::string kThreeButtonsMessage = "ThreeButtonsMessage";  // Message 61 + LF CR + Message 62
inline const std::string kFirmwareErrorText = "FirmwareErrorText";      // Firmware 6

// Label windows' texts of our own (section Labels, keys 19-21), built in.
inline const std::string kPictureTooLarge =
    "The picture is %W x %H pixels. A label takes pictures of at most 220 x 80 pixels (width x height): "
    "choose a smaller one.";
inline const std::string kNotAPicture = "This file is not a picture that can be read:";
inline const std::string kPicturesMissing = "These pictures were not found; their labels were printed without them:";

// Our own texts for the door-phone transfers (section Transfer), built in. %1 stands
// for a number or a menu command's caption, as each says.
enum class TransferText {
    CancelCaption = 1,      // the Cancel button shown during a transfer
    CancelHint,             // its hint
    Cancelled,              // status-bar note: "Read all: cancelled (2.3 s) - ..."
    NothingRead,
    NothingWritten,
    ParamsRead,
    ParamsWritten,
    NumbersRead,            // %1: the phone numbers read
    NumbersWritten,         // %1: the phone numbers written
    ParamBytesWritten,      // %1: the parameter bytes the door phone took
    RestKeepsOldValues,     // after a write stopped part-way; %1: the command
    CableDisconnected,      // a transfer failed and the cable is gone; %1: the command
    CheckTheCable,          // a transfer failed, the cable is there; %1: the command
    NoCable,                // status-bar link text while the cable is missing
    NoCableHint,            // hint of the grey link commands; %1: the cable's name
    DoneBeforeStop,         // %1: what went through before a transfer failed
};
struct OwnText {
    const char* section;
    int key;
    const char* builtIn;
};
const OwnText& transferText(TransferText text);
// Our own texts for field entry (section Entry), built in.
enum class EntryText {
    PhoneNumberPasteRefused = 1,  // a paste into a phone number that is not one
};
const OwnText& entryText(EntryText text);
// Our own texts for the safeguards around a write (section Provisioning), built in.
enum class ProvisioningText {
    VerifyItem = 1,      // Option menu switch
    CopyItem,            // Option menu switch
    OpenCopyItem,        // File menu entry
    CopyFailed,          // %1: why the copy could not be made
    Verified,            // added to the write's note
    VerifyDiffers,       // added to the write's note; %1: how many settings differ
    NotVerified,         // added to the write's note when the read-back failed
    DifferencesHeading,  // above the list of differing settings
    KeypadCopyFailed,    // the keypad program's CopyFailed
    KeypadDifferencesHeading,  // the keypad program's DifferencesHeading
};
const OwnText& provisioningText(ProvisioningText text);
// An own text in the language of the table (its built-in text where the table has
// none), with %1 replaced by `insert`.
std::string ownText(const TLanguageTable& table, const OwnText& text, const std::string& insert = {});
// The Cancel button's control on the main window.
inline const std::string kCancelTransferButton = "CancelTransfer";

// Model table: sections Model, Picture and Template, keys 0 to 30.
inline const std::string kModelSection = "Model";
inline const std::string kPictureSection = "Picture";
inline const std::string kTemplateSection = "Template";
constexpr int kModelSlots = 31;
inline const std::string kBuiltInPicture = "blank.jpg";
inline const std::string kBuiltInTemplate = "ZemiOstilLC.ini";
// Slot 0 when the file names no model there.
inline const std::string kFirstModelName = "Zemi Ostil low cost";
inline const std::string kFirstModelPicture = "ZemiOstilLC.jpg";

// Missing language file.
inline const std::string kConfigFileName = "Config.ini";
inline const std::string kFallbackLanguageFile = "English.lng";
inline const std::string kLanguageFileError = "Language file error";
inline const std::string kLanguageLogPrefix = "Language file: ";

// The built-in English texts and their targets, in the order they are applied.
const LanguageList& doorPhoneTexts();

}  // namespace ostil::lang::doorphone
