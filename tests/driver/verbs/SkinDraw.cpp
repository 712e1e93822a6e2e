// bvdriver skin-draw [--window WxH] [--control KIND@X,Y[,W,H]]... --out OUT.ppm [--export OUT.xml]
// bvdriver skin-draw --skin IN.sk --out OUT.ppm [--export OUT.xml]
// bvdriver skin-draw --project IN.vtp --out OUT.ppm [--export OUT.xml]
//
// Builds a skin in code as the program does and draws it. With the program folder's English
// library and the application's element services over an empty project and default settings,
// the window control is made as the skin page makes it (400 x 300, InitNew), then sized by
// --window through SetWidth and SetHeight (any size, 0 or less included). Each --control, in
// order, is made as the skin creation tool makes it: CreateAt(X, Y) on the kind's prototype,
// InitNew, LoadPicture, then SetBounds(X, Y, W, H) when W,H is given; a kind of which a skin
// holds one is refused while the skin holds one ("one per skin: KIND", exit 1), as its command
// is disabled; an accepted control is visited by the application's element visitor and added
// on top of the skin. The skin canvas's snapshot (background, then the controls bottom to top,
// unselected) is written as a top-down binary PPM; --export also writes a document with root
// Skin: SkinElement 0 from the window control, then one per control, as each exports itself.
//
// With --skin (and neither --window nor --control) the skin comes from a file: LoadSkinFile of
// IN into a fresh template project (TemplateProject in Documents.h), whose notices go to stderr
// as "notice: TEXT" without changing the status; OUT is then the one drawing of a skin that its
// preview shows too (DrawSkinPreview: the background colour, the picture at its own size, the
// controls bottom to top) at the window's size. A skin file that does not load shows the skin
// box the program shows ("EM051: ...", EM052 or EM053), then fails with "skin not opened"; a
// window with area that gives no drawing (a picture that does not decode,
// a window too large to draw) with "the skin does not draw"; neither writes OUT.

#include "app/CAppElementServices.h"
#include "app/CAppElementVisitor.h"
#include "app/CProjectLifecycle.h"
#include "core/CProgramSettings.h"
#include "core/FileHelpers.h"
#include "core/MessageBoxes.h"
#include "document/skin/CSkinType.h"
#include "document/tour/CVirtualTourDoc.h"
#include "editor/common/CToolState.h"
#include "editor/pages/skin/CSkinSurface.h"
#include "model/CFigureList.h"
#include "model/figure/CElement.h"
#include "model/skin/CWindowControl.h"
#include "platform/gfx/Bitmap.h"
#include "project/CProject.h"
#include "project/CProjectDocument.h"
#include "projectio/ProjectFiles.h"
#include "projectio/SkinReader.h"
#include "projectio/SkinWriter.h"
#include "tests/driver/Documents.h"
#include "tests/driver/Options.h"
#include "tests/driver/Ppm.h"
#include "tests/driver/SkinKinds.h"
#include "tests/driver/Verb.h"

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

struct ControlArgument {
    std::string kind;
    int x = 0;
    int y = 0;
    std::optional<bvdriver::Size> size;
};

// KIND@X,Y or KIND@X,Y,W,H.
ControlArgument ParseControl(const std::string& text) {
    const std::size_t at = text.find('@');
    if (at == std::string::npos || at == 0)
        throw bvdriver::UsageError("bad control '" + text + "', not KIND@X,Y[,W,H]");
    ControlArgument control;
    control.kind = text.substr(0, at);
    std::vector<int> numbers;
    std::size_t start = at + 1;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string part =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        try {
            // The whole int range, as a skin file may hold it: a control at its end is drawn too.
            numbers.push_back(bvdriver::ParseInt(part, std::numeric_limits<int>::min(),
                                                 std::numeric_limits<int>::max()));
        } catch (const bvdriver::UsageError&) {
            throw bvdriver::UsageError("bad control '" + text + "', not KIND@X,Y[,W,H]");
        }
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (numbers.size() != 2 && numbers.size() != 4)
        throw bvdriver::UsageError("bad control '" + text + "', not KIND@X,Y[,W,H]");
    control.x = numbers[0];
    control.y = numbers[1];
    if (numbers.size() == 4) control.size = bvdriver::Size{numbers[2], numbers[3]};
    return control;
}

class DriverVisitor : public shell::CAppElementVisitor {
private:
    shell::CToolState& UniqueControlFlags() override { return m_state; }

public:
    shell::CToolState m_state;
};

// A document with root Skin: SkinElement 0 from the window control, then one per control of
// the list, bottom to top, as each exports itself for the path.
void ExportSkin(const std::string& path, const CWindowControl& windowControl,
                const CFigureList& list) {
    CSkinType skin;
    CSkinElementType first = windowControl.ExportSkinElement(path);
    skin.AddSkinElement(first);
    for (int i = 0; i < list.GetCount(); ++i) {
        CSkinElementType element =
            static_cast<const CElement&>(*list.GetAt(i)).ExportSkinElement(path);
        skin.AddSkinElement(element);
    }
    CVirtualTourDoc document;
    document.SetRootElementName("", "Skin");
    document.Save(path, skin);
}

// The one drawing of a loaded document's skin, written to OUT (and the skin exported to OUT.xml).
void WriteDocumentSkin(CProjectDocument& document, const std::string& output,
                       const std::optional<std::string>& exportPath) {
    const platform::gfx::Bitmap drawing = projectio::DrawSkinPreview(document);
    const CWindowControl& window = document.GetWindowControl();
    // Only a window of no area draws nothing; otherwise its picture did not decode or the
    // window is too large to draw.
    if (drawing.IsEmpty() && window.GetWidth() > 0 && window.GetHeight() > 0)
        throw bvdriver::Failure("the skin does not draw");
    bvdriver::WritePpm(output, drawing);
    if (exportPath)
        ExportSkin(*exportPath, document.GetWindowControl(),
                   document.GetProject().GetSkinControls());
}

void DrawSkinFile(const std::string& skinPath, const std::string& output,
                  const std::optional<std::string>& exportPath) {
    bvdriver::UseProgramLibrary();
    bvdriver::TemplateProject project;
    CProjectDocument& document = project.Document();
    // Under the skin file boxes, as the program opens a skin: one that does not load shows its
    // box (EM051, EM052 or EM053).
    if (!shell::RunFileCommand(shell::FileCommandErrors::Skin, [&] {
            projectio::LoadSkinFile(skinPath, document, project.Path());
        }))
        throw bvdriver::Failure("skin not opened");
    bvdriver::ReportNotices("skin-draw", document);
    WriteDocumentSkin(document, output, exportPath);
}

void DrawProjectFile(const std::string& projectPath, const std::string& output,
                     const std::optional<std::string>& exportPath) {
    bvdriver::UseProgramLibrary();
    if (!FileExists(projectPath)) {
        ShowError(kEm054);
        throw bvdriver::Failure("project not opened");
    }
    bvdriver::OpenProject open;
    bvdriver::FreshDocument fresh;
    if (!shell::RunFileCommand(shell::FileCommandErrors::Project, [&] {
            projectio::OpenProjectFile(projectPath, open.document, fresh.document,
                                       projectio::RecentList::Leave);
        }))
        throw bvdriver::Failure("project not opened");
    bvdriver::ReportNotices("skin-draw", open.document);
    WriteDocumentSkin(open.document, output, exportPath);
}

void RunSkinDraw(const bvdriver::Args& args) {
    const bvdriver::Options options(
        args, {{"--window"}, {"--control"}, {"--out"}, {"--export"}, {"--skin"}, {"--project"}});
    options.Positionals(0);
    const std::string output = bvdriver::AbsolutePath(options.Get("--out"));
    const std::optional<std::string> exportArgument = options.Find("--export");
    const std::optional<std::string> exportPath =
        exportArgument ? std::optional(bvdriver::AbsolutePath(*exportArgument)) : std::nullopt;
    if (const std::optional<std::string> project = options.Find("--project")) {
        if (options.Has("--window") || options.Has("--control") || options.Has("--skin"))
            throw bvdriver::UsageError("--project takes neither --window, --control nor --skin");
        DrawProjectFile(bvdriver::AbsolutePath(*project), output, exportPath);
        return;
    }
    if (const std::optional<std::string> skin = options.Find("--skin")) {
        if (options.Has("--window") || options.Has("--control"))
            throw bvdriver::UsageError("--skin takes neither --window nor --control");
        DrawSkinFile(bvdriver::AbsolutePath(*skin), output, exportPath);
        return;
    }
    const std::optional<std::string> window = options.Find("--window");
    bvdriver::Size windowSize{CSkinSurface::kInitialWidth, CSkinSurface::kInitialHeight};
    if (window) windowSize = bvdriver::ParseSize(*window, bvdriver::SizeRule::Any);
    std::vector<ControlArgument> controls;
    for (const std::string& text : options.All("--control")) {
        controls.push_back(ParseControl(text));
        if (!bvdriver::IsSkinKind(controls.back().kind))
            throw bvdriver::UsageError("unknown kind '" + controls.back().kind + "'");
    }

    bvdriver::UseProgramLibrary();
    CProject project;
    CProgramSettings settings;
    shell::CAppElementServices services(project, settings);
    ScopedElementServices installed(services);
    CSkinSurface surface(project.GetSkinControls());
    services.SetSkinSurface(&surface);
    CWindowControl& windowControl = services.GetWindowControl();
    if (window) {
        windowControl.SetWidth(windowSize.width);
        windowControl.SetHeight(windowSize.height);
    }

    DriverVisitor visitor;
    for (const ControlArgument& control : controls) {
        bvdriver::SkinKind kind = bvdriver::MakeSkinKind(control.kind);
        if (kind.unique && visitor.m_state.HasUnique(*kind.unique))
            throw bvdriver::Failure("one per skin: " + control.kind);
        std::unique_ptr<CFigure> figure = kind.prototype->CreateAt(control.x, control.y);
        if (!figure) throw bvdriver::Failure("no control made for " + control.kind);
        figure->InitNew();
        figure->LoadPicture();
        if (control.size)
            figure->SetBounds(control.x, control.y, control.size->width, control.size->height);
        figure->Accept(visitor);
        project.GetSkinControls().Add(std::move(figure));
    }

    bvdriver::WritePpm(output, services.GetSkinCanvas().Snapshot());
    if (exportPath) ExportSkin(*exportPath, windowControl, project.GetSkinControls());
}

}  // namespace

BV_DRIVER_VERB("skin-draw",
               "[--window WxH] [--control KIND@X,Y[,W,H]]... [--skin IN.sk | --project IN.vtp] "
               "--out OUT.ppm [--export OUT.xml]",
               RunSkinDraw);
