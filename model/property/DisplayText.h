#pragma once
// Conversions between stored texts and what a property row shows for "no value": the localized
// default text (string 62746) of the current language library.

#include <functional>
#include <string>

// The text, or the default text when it is empty. For a row made from a setting that may be
// empty.
std::string ToDisplayText(const std::string& text);

// The empty text when the text equals the default text, else the text. For reading such a row
// back: a stored text equal to the default text therefore reads back as empty.
std::string FromDisplayText(const std::string& text);

// The name of the scene whose image path is given; empty when no scene has it.
using SceneNameLookup = std::function<std::string(const std::string& imagePath)>;

// What an action row shows: for action kind 2 (a web address) the address, or the default text
// when it is empty; for every other kind the default text when the path is empty, else the name
// of the scene with that image path (empty when no scene has it).
std::string ActionTargetText(const std::string& path, int actionKind, const std::string& href,
                             const SceneNameLookup& sceneName);

// What a text row shows of its value: a file row (picture, sound, web page) names a local file,
// which the user reads in the native form; every other row shows its text as it is.
std::string ShownValueText(int editorKind, const std::string& text);
