#pragma once
// Texts the author typed and file names on the toolkit's labels. The toolkit reads "&" in a
// label as the mark of the next letter's mnemonic ("&&" as one "&"), which suits the language
// library's texts, written with such marks, but drops the author's: "Dogs & Cats.jpg" showed as
// "Dogs  Cats.jpg". Every label, static text or caption that shows a name of the author's or a
// file's shows it through here; texts of the library keep their marks.

#include <string_view>

class wxControl;

namespace bvwx {

// The UTF-8 text as the label's text, every character as it is.
void SetUserText(wxControl& control, std::string_view text);

}  // namespace bvwx
