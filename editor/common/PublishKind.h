#pragma once
// What one run of the shell's publish routine makes: a preview for the program's HTML page, or
// the tour in the output the project's publish settings choose.

enum class PublishKind { Preview, Publish };
