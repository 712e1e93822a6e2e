#pragma once
// The slide-show path shows a localized name in memory but keeps one fixed name in files, so a
// project written under one language reads back under another. Every reader and writer of a
// tour-path name converts through these two. Exact, case-sensitive comparisons: the same words
// in other letter case are an ordinary path name.

#include <string>

// The reserved name files carry for the slide-show path.
inline constexpr const char* kSlideshowFileName = "_slideshow_";

// The localized slide-show name for "_slideshow_" or the older "SlideShow"; any other name
// unchanged.
std::string SlideshowNameFromFile(std::string name);
// "_slideshow_" for the localized slide-show name; any other name unchanged.
std::string SlideshowNameToFile(std::string name);
