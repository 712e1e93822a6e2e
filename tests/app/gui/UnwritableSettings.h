#pragma once
// The real shell against a program folder whose settings files cannot be written: in place of
// language\language.ini and last.ini stand folders, which stops the write even for root, whom
// mode bits do not stop. The folder also holds a German library beside the English one. Each
// program on it has its own shell, since one of them closes it.

#include "app/CMainFrame.h"
#include "platform/ui/ScriptedModalServices.h"
#include "tests/app/gui/GuiSupport.h"

#include <string>

namespace settingsgui {

// The program folder of the run and the boxes the shell has shown.
const std::string& Folder();
platform::ui::ScriptedModalServices& Boxes();
using guitest::Frame;
// The path as the boxes name it.
std::string Native(const std::string& path);

}  // namespace settingsgui
