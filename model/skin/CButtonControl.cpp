/*
 * Implements the skin's button: texts looked up by kind, a number within the kind, property rows,
 * pictures and drawing. One set of named fields is built on first use and feeds two tables: the
 * full one, which copying also uses, and a regrouped one shown for the two-state kind. A single
 * kind counter is shared by all buttons and moves on with every SetKind. On a new button SetKind
 * comes before InitNew, which picks the hint by kind, and LoadPicture follows once the image text
 * and font are set, because Draw uses only what it prepared.
 */
#include "model/skin/CButtonControl.h"

#include "model/CElementServices.h"
#include "model/CElementVisitor.h"
#include "model/CFigureList.h"
#include "model/skin/ControlFields.h"
#include "model/skin/TabledControlBodies.h"
#include "model/tourpath/SlideshowNames.h"
#include "platform/gfx/DrawContext.h"
#include "resources/ResourceIds.h"

#include <climits>
#include <cstdlib>

namespace gfx = platform::gfx;
using proprows::LoadText;

namespace {

// String resource ids for one kind. The kind number is the index into the table below, so rows may
// not be reordered: row 14 is help, 15 the web link, 16 the tour path and 17 the scene link, and
// the predicates further down test those same numbers.
struct KindTexts {
    unsigned name;
    unsigned hint;  // 0: the kind has no default tooltip
};

// Indexed by kind; entry 0 stands for no kind.
constexpr std::array<KindTexts, CButtonKindCounter::kSize> kKindTexts = {{
    {0, 0},
    {res::kStrButtonKindPanLeft, res::kStrButtonHintPanLeft},
    {res::kStrButtonKindPanRight, res::kStrButtonHintPanRight},
    {res::kStrButtonKindTiltUp, res::kStrButtonHintTiltUp},
    {res::kStrButtonKindTiltDown, res::kStrButtonHintTiltDown},
    {res::kStrButtonKindZoomIn, res::kStrButtonHintZoomIn},
    {res::kStrButtonKindZoomOut, res::kStrButtonHintZoomOut},
    {res::kStrButtonKindNextScene, res::kStrButtonKindNextScene},
    {res::kStrButtonKindPreviousScene, res::kStrButtonKindPreviousScene},
    {res::kStrButtonKindReset, res::kStrButtonHintReset},
    {res::kStrButtonKindPlain, 0},
    {res::kStrButtonKindStop, res::kStrButtonHintStop},
    {res::kStrButtonKindClose, res::kStrButtonHintClose},
    {res::kStrButtonKindMute, res::kStrButtonHintMute},
    {res::kStrButtonKindHelp, res::kStrButtonHintHelp},
    {res::kStrButtonKindWebLink, res::kStrButtonHintWebLink},
    {res::kStrButtonKindTourPath, res::kStrButtonHintTourPath},
    {res::kStrButtonKindSceneLink, res::kStrButtonKindSceneLink},
    {res::kStrButtonKindPlayTour, res::kStrButtonKindPlayTour},
    {res::kStrButtonKindStopTour, res::kStrButtonKindStopTour},
    {res::kStrButtonKindBackward, res::kStrButtonHintBackward},
    {res::kStrButtonKindForward, res::kStrButtonHintForward},
}};

// Guards each lookup by kind. Without it a negative kind, cast to size_t, would become a huge
// index, and one past the last kind would read beyond the table.
bool IsKnownKind(int kind) {
    return kind >= CButtonControl::kFirstKind && kind <= CButtonControl::kLastKind;
}

// Kinds 1 to 6 are the two pans, two tilts and two zooms in the text table; these alone show the
// speed row.
bool IsSpeedKind(int kind) { return kind >= 1 && kind <= 6; }

// The one counter behind all buttons, created at the first call. It is returned by mutable
// reference, so SetKindCounter can replace its contents while references handed out earlier stay
// valid.
CButtonKindCounter& KindCounter() {
    static CButtonKindCounter counter;
    return counter;
}

// This text is stored in the picture fields as a value of its own, meaning that no file was
// chosen. InitNew writes it into the help file and the pictures of both states.
std::string DefaultImageText() { return LoadText(res::kStrDefaultImage); }

// "0", "5", ... "100".
std::vector<std::string> SpeedChoices() {
    std::vector<std::string> choices;
    for (int speed = 0; speed <= 100; speed += 5) choices.push_back(std::to_string(speed));
    return choices;
}

// A typed speed is read as C's atoi reads it, saturated at the int range.
int SpeedFromText(const std::string& text) {
    // strtol skips leading blanks and stops at the first character that is not part of the number,
    // so "35%" gives 35 and "abc" gives 0. The two range checks matter where long is wider than
    // int: there 3000000000 would otherwise be changed by the narrowing cast instead of becoming
    // INT_MAX.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// This and the following predicates are plain functions so that their addresses fit the fields'
// shown pointers. They look at the button's current kind when called, so the answer follows a
// later SetKind.
bool IsSpeedButton(const CButtonControl& button) { return IsSpeedKind(button.GetKind()); }
bool IsHelpButton(const CButtonControl& button) { return button.GetKind() == 14; }
bool IsWebLinkButton(const CButtonControl& button) { return button.GetKind() == 15; }
bool IsSceneLinkButton(const CButtonControl& button) { return button.GetKind() == 17; }
bool IsTwoStateButton(const CButtonControl& button) {
    return button.GetKind() == CButtonControl::kTwoStateKind;
}
// The two-state kind has a tour path too, so this row belongs to two kinds, while the help file,
// web link and scene link rows belong to one kind each.
bool IsTourPathButton(const CButtonControl& button) {
    return button.GetKind() == 16 || IsTwoStateButton(button);
}

// The standard HTML names for where a link opens. The target field starts with "_blank", which has
// to stay spelled as it is here to match a choice.
std::vector<std::string> TargetChoices() { return {"_blank", "_parent", "_self", "_top"}; }

// The names of the project's tour paths, in the order of its list.
std::vector<std::string> TourPathChoices() {
    std::vector<std::string> paths;
    // The list is read anew at each call, so paths added or renamed since the last call show up
    // among the choices. An empty project gives an empty list.
    const CFigureList& list = CurrentElementServices().GetPaths();
    for (int i = 0; i < list.GetCount(); ++i) paths.push_back(list.GetAt(i)->GetDisplayName());
    return paths;
}

// Counterpart of SpeedFromText: 35 becomes "35" and reads back as 35.
std::string SpeedText(int speed) { return std::to_string(speed); }

// The effect, the kind, the rows only some kinds show and the tour path have a header of their
// own after General; the two-state kind shows each state's caption, hint and pictures in a
// sub-group of General, the selected state first.
const fields::RowGroup kBehaviorGroup{.label = res::kStrBehaviorGroup,
                                      .description = res::kStrBehaviorDescription,
                                      .kind = fields::GroupKind::Header};
// Fields hold the address of their group, not a copy, so the groups are constants at namespace
// scope and outlive the static tables that point to them.
const fields::RowGroup kSelectedGroup{.label = res::kStrButtonSelectedGroup,
                                      .description = res::kStrButtonSelectedGroup,
                                      .kind = fields::GroupKind::SubGroup};
const fields::RowGroup kNormalGroup{.label = res::kStrButtonNormalGroup,
                                    .description = res::kStrButtonNormalGroup,
                                    .kind = fields::GroupKind::SubGroup};
// Stands in for fields::kGeneral while the button is of the two-state kind; GeneralGroup hands it
// out by reference.
const fields::RowGroup kTwoStateGeneral{.label = res::kStrGeneralGroup,
                                        .description = res::kStrGeneralGroup,
                                        .kind = fields::GroupKind::Header};

using B = CButtonControl;
using R = CButtonControlType;
using Text = fields::TextField<B, R>;
using Picture = fields::PictureField<B, R>;

// The button's fields by name, so that the two-state kind's rows can take them up again.
struct ButtonFields {
    Text caption;
    fields::ChoiceField<B, R> align;
    fields::FontField<B, R> font;
    fields::ColorField<B, R> color;
    Text hint;
    fields::ColorField<B, R> hintColor;
    Picture image;
    Picture moImage;
    Picture mdImage;
    fields::SwitchField<B, R> effect;
    // Only the kind's getter is bound to this field. SetKind does more than store a value: it
    // counts the button and rewrites both captions.
    fields::ReadOnlyField<B, R> kind;
    fields::ChoiceField<B, R> speed;
    Picture helpFile;
    Text href;
    fields::TextChoiceField<B, R> target;
    fields::TextChoiceField<B, R> tourPath;
    fields::SceneLinkField<B, R> sceneLink;
    // The five Movie fields mirror caption, hint and the three pictures for the selected state.
    // The fields without the suffix serve the normal state, and also every kind that has a single
    // state.
    Text textMovie;
    Text hintMovie;
    Picture imageMovie;
    Picture moImageMovie;
    Picture mdImageMovie;
};

// A caption or a hint: an edit box whose value carries the picture-file editor code.
Text CaptionField(fields::Access<B, std::string> value, fields::Member<R, std::string> stored,
                  unsigned label, unsigned description, int position,
                  bool (*shown)(const B&) = nullptr) {
    // Captions and hints that belong to every kind leave shown null; those of the selected state
    // pass IsTwoStateButton.
    return {.value = value,
            .stored = stored,
            .label = label,
            .description = description,
            .editorCode = CPropValue::kEditorPictureFile,
            .recordPosition = position,
            .shown = shown};
}

// A state picture, the help file: Delete writes the default-image text.
Picture ImageField(fields::Access<B, std::string> value, fields::Member<R, std::string> stored,
                   unsigned label, unsigned description, int position,
                   const fields::RowGroup* group = nullptr, bool (*shown)(const B&) = nullptr) {
    // The help file passes its group here. The state pictures leave it null and, for the two-state
    // kind, are put into a sub-group later by GetTwoStateRows.
    return {.value = value,
            .stored = stored,
            .label = label,
            .description = description,
            .empty = fields::EmptyShown::AsItIs,
            .display = CPropItem::kDisplayTextOrFont,
            .recordPosition = position,
            .group = group,
            .shown = shown};
}

const ButtonFields& NamedFields() {
    using fields::On;
    using fields::Optional;
    using fields::Stored;
    // Built once, at the first call. The recordPosition values are independent of the row order:
    // the effect is listed before the kind but has position 15 against 9. The numbers 0 to 21 each
    // occur once, so a new field needs a number of its own, and moving a row in a table is no
    // reason to renumber. Fields bound with Optional also name a Has test, for members that a
    // stored button may lack.
    static const ButtonFields fields{
        .caption = CaptionField(On<&B::GetText, &B::SetText>{}, Stored<&R::GetText, &R::AddText>{},
                                res::kStrButtonCaptionLabel, res::kStrButtonCaptionDescription, 0),
        .align = {.value = On<&B::GetTextAlign, &B::SetTextAlign>{},
                  .stored = Stored<&R::GetTextAlign, &R::AddTextAlign>{},
                  .label = res::kStrButtonAlignLabel,
                  .description = res::kStrButtonAlignDescription,
                  .choices = &skinrows::AlignmentChoices,
                  .text = &skinrows::AlignmentText,
                  .fromText = &skinrows::AlignmentFromText,
                  .initial = 6,
                  .recordPosition = 1},
        .font = {.value = On<&B::GetFont, &B::SetFont>{},
                 .stored = Stored<&R::GetTextFont, &R::AddTextFont>{},
                 .label = res::kStrButtonFontLabel,
                 .description = res::kStrButtonFontDescription,
                 .initial = &skinfields::DefaultFont,
                 .recordPosition = 2},
        .color = {.value = On<&B::GetColor, &B::SetColor>{},
                  .stored = Stored<&R::GetColor, &R::AddColor>{},
                  .label = res::kStrButtonColorLabel,
                  .description = res::kStrButtonColorDescription,
                  .initial = &skinfields::DefaultFontColor,
                  .recordPosition = 3},
        .hint = CaptionField(On<&B::GetHint, &B::SetHint>{}, Stored<&R::GetHint, &R::AddHint>{},
                             res::kStrButtonHintLabel, res::kStrButtonHintDescription, 4),
        .hintColor = {.value = On<&B::GetHintColor, &B::SetHintColor>{},
                      .stored = Stored<&R::GetHintColor, &R::AddHintColor>{},
                      .label = res::kStrButtonHintColorLabel,
                      .description = res::kStrButtonHintColorDescription,
                      .initial = [] { return gfx::Color{0xE1FFFF}; },
                      .recordPosition = 5},
        .image = ImageField(On<&B::GetImage, &B::SetImage>{}, Stored<&R::GetImage, &R::AddImage>{},
                            res::kStrButtonImageLabel, res::kStrButtonImageDescription, 6),
        .moImage = ImageField(On<&B::GetMOImage, &B::SetMOImage>{},
                              Stored<&R::GetMOImage, &R::AddMOImage>{}, res::kStrButtonMOImageLabel,
                              res::kStrButtonMOImageDescription, 7),
        .mdImage = ImageField(On<&B::GetMDImage, &B::SetMDImage>{},
                              Stored<&R::GetMDImage, &R::AddMDImage>{}, res::kStrButtonMDImageLabel,
                              res::kStrButtonMDImageDescription, 8),
        .effect = {.value = On<&B::GetButtonEffect, &B::SetButtonEffect>{},
                   .stored = Stored<&R::GetButtonEffect, &R::AddButtonEffect>{},
                   .label = res::kStrButtonEffectLabel,
                   .description = res::kStrButtonEffectDescription,
                   .onText = res::kStrYes,
                   .offText = res::kStrNo,
                   .initial = true,
                   .recordPosition = 15,
                   .group = &kBehaviorGroup},
        .kind = {.value = fields::Shows<&B::GetKind>{},
                 .stored = Stored<&R::GetButtonAction, &R::AddButtonAction>{},
                 .label = res::kStrButtonKindLabel,
                 .description = res::kStrButtonKindDescription,
                 .text = &CButtonControl::GetKindName,
                 .editorCode = CPropValue::kEditorPictureFile,
                 .recordPosition = 9,
                 .group = &kBehaviorGroup},
        .speed = {.value = On<&B::GetSpeed, &B::SetSpeed>{},
                  .stored = Optional<&R::GetSpeed, &R::AddSpeed, &R::HasSpeed>{},
                  .label = res::kStrButtonSpeedLabel,
                  .description = res::kStrButtonSpeedDescription,
                  .choices = &SpeedChoices,
                  .text = &SpeedText,
                  .fromText = &SpeedFromText,
                  .initial = 20,
                  .recordPosition = 16,
                  .group = &kBehaviorGroup,
                  .shown = &IsSpeedButton},
        .helpFile =
            ImageField(On<&B::GetHelpFile, &B::SetHelpFile>{},
                       Stored<&R::GetHelpFile, &R::AddHelpFile>{}, res::kStrButtonHelpFileLabel,
                       res::kStrButtonHelpFileDescription, 10, &kBehaviorGroup, &IsHelpButton),
        .href = {.value = On<&B::GetHref, &B::SetHref>{},
                 .stored = Stored<&R::GetHref, &R::AddHref>{},
                 .label = res::kStrButtonHrefLabel,
                 .description = res::kStrButtonHrefDescription,
                 .editorCode = CPropValue::kEditorPictureFile,
                 .empty = fields::EmptyShown::AsDefaultText,
                 .recordPosition = 11,
                 .group = &kBehaviorGroup,
                 .shown = &IsWebLinkButton},
        .target = {.value = On<&B::GetTarget, &B::SetTarget>{},
                   .stored = Stored<&R::GetTarget, &R::AddTarget>{},
                   .label = res::kStrButtonTargetLabel,
                   .description = res::kStrButtonTargetDescription,
                   .choices = &TargetChoices,
                   .initial = "_blank",
                   .recordPosition = 12,
                   .group = &kBehaviorGroup,
                   .shown = &IsWebLinkButton},
        // Files keep the slide-show path under its fixed name.
        .tourPath = {.value = On<&B::GetTourPath, &B::SetTourPath>{},
                     .stored = {
                         .read = [](const R& r) { return SlideshowNameFromFile(r.GetTourPath()); },
                         .write = [](R& r, std::string name) { r.AddTourPath(name); }},
                     .label = res::kStrButtonTourPathLabel,
                     .description = res::kStrButtonTourPathDescription,
                     .choices = &TourPathChoices,
                     .initial = "",
                     .recordPosition = 13,
                     .group = &kBehaviorGroup,
                     .shown = &IsTourPathButton},
        .sceneLink = {.value = On<&B::GetLinkImage, &B::SetLinkImage>{},
                      .stored = Stored<&R::GetLinkImage, &R::AddLinkImage>{},
                      .label = res::kStrButtonSceneLinkLabel,
                      .description = res::kStrButtonSceneLinkDescription,
                      .recordPosition = 14,
                      .group = &kBehaviorGroup,
                      .shown = &IsSceneLinkButton},
        // Older files lack the selected state's members; the button then keeps what SetKind
        // and InitNew gave it.
        .textMovie = CaptionField(On<&B::GetTextMovie, &B::SetTextMovie>{},
                                  Optional<&R::GetTextMovie, &R::AddTextMovie, &R::HasTextMovie>{},
                                  res::kStrButtonCaptionLabel, res::kStrButtonCaptionDescription,
                                  17, &IsTwoStateButton),
        .hintMovie = CaptionField(On<&B::GetHintMovie, &B::SetHintMovie>{},
                                  Optional<&R::GetHintMovie, &R::AddHintMovie, &R::HasHintMovie>{},
                                  res::kStrButtonHintLabel, res::kStrButtonHintDescription, 18,
                                  &IsTwoStateButton),
        .imageMovie =
            ImageField(On<&B::GetImageMovie, &B::SetImageMovie>{},
                       Optional<&R::GetImageMovie, &R::AddImageMovie, &R::HasImageMovie>{},
                       res::kStrButtonImageLabel, res::kStrButtonImageDescription, 19, nullptr,
                       &IsTwoStateButton),
        .moImageMovie =
            ImageField(On<&B::GetMOImageMovie, &B::SetMOImageMovie>{},
                       Optional<&R::GetMOImageMovie, &R::AddMOImageMovie, &R::HasMOImageMovie>{},
                       res::kStrButtonMOImageLabel, res::kStrButtonMOImageDescription, 20, nullptr,
                       &IsTwoStateButton),
        .mdImageMovie =
            ImageField(On<&B::GetMDImageMovie, &B::SetMDImageMovie>{},
                       Optional<&R::GetMDImageMovie, &R::AddMDImageMovie, &R::HasMDImageMovie>{},
                       res::kStrButtonMDImageLabel, res::kStrButtonMDImageDescription, 21, nullptr,
                       &IsTwoStateButton),
    };
    return fields;
}

}  // namespace

// A kind outside the known range is ignored, so the array is never indexed out of bounds.
void CButtonKindCounter::Increment(int kind) {
    if (IsKnownKind(kind)) ++m_counts[static_cast<std::size_t>(kind)];
}

// Gives 0 for an unknown kind, which is then also the number SetKind assigns to such a button.
int CButtonKindCounter::Get(int kind) const {
    return IsKnownKind(kind) ? m_counts[static_cast<std::size_t>(kind)] : 0;
}

// Generates the base class members for the button in this translation unit; their definitions come
// from TabledControlBodies.h, so that include has to stay.
template class TabledControl<CButtonControl, CButtonControlType>;

CButtonControl::CButtonControl() {
    // Has to come before the font is created, since m_font is derived from the m_textFont set
    // here. Construction does not touch the kind counter; only SetKind does.
    SetInitialValues();
    m_font = m_textFont.CreateFont(CFontInfo::Underline::Ignore);
}

// All 22 fields, in the order the rows appear for every kind but the two-state one. CloneAt copies
// through this table, so a field left out here would be lost in a copy even if it had a row
// elsewhere.
const CButtonControl::FieldTable& CButtonControl::GetFields() {
    const ButtonFields& f = NamedFields();
    static const FieldTable fields = {
        f.caption,   f.align,      f.font,         f.color,        f.hint,      f.hintColor,
        f.image,     f.moImage,    f.mdImage,      f.effect,       f.kind,      f.speed,
        f.helpFile,  f.href,       f.target,       f.tourPath,     f.sceneLink, f.textMovie,
        f.hintMovie, f.imageMovie, f.moImageMovie, f.mdImageMovie,
    };
    return fields;
}

// The 17 rows of the two-state kind. Speed, help file, link address, target and scene link are
// left out, as their predicates reject this kind. The table is for display only, so it cannot
// replace GetFields when values are copied.
const CButtonControl::FieldTable& CButtonControl::GetTwoStateRows() {
    const ButtonFields& f = NamedFields();
    using fields::InGroup;
    // InGroup yields a field with another group for this table. The named fields are const here,
    // so the same caption stays ungrouped in GetFields and sits under the normal state in this
    // list.
    static const FieldTable rows = {
        f.align,
        f.font,
        f.color,
        f.hintColor,
        InGroup<B, R>(f.textMovie, &kSelectedGroup),
        InGroup<B, R>(f.hintMovie, &kSelectedGroup),
        InGroup<B, R>(f.imageMovie, &kSelectedGroup),
        InGroup<B, R>(f.moImageMovie, &kSelectedGroup),
        InGroup<B, R>(f.mdImageMovie, &kSelectedGroup),
        InGroup<B, R>(f.caption, &kNormalGroup),
        InGroup<B, R>(f.hint, &kNormalGroup),
        InGroup<B, R>(f.image, &kNormalGroup),
        InGroup<B, R>(f.moImage, &kNormalGroup),
        InGroup<B, R>(f.mdImage, &kNormalGroup),
        f.effect,
        f.kind,
        f.tourPath,
    };
    return rows;
}

// Chosen at each call from the current kind. GeneralGroup makes the same test, and the two must
// agree, or the rows would appear under the other table's header.
const CButtonControl::FieldTable& CButtonControl::RowFields() const {
    return m_kind == kTwoStateKind ? GetTwoStateRows() : GetFields();
}

const fields::RowGroup& CButtonControl::GeneralGroup() const {
    return m_kind == kTwoStateKind ? kTwoStateGeneral : fields::kGeneral;
}

CButtonControl::~CButtonControl() = default;

std::string CButtonControl::GetKindName(int kind) {
    if (!IsKnownKind(kind)) return {};
    return LoadText(kKindTexts[static_cast<std::size_t>(kind)].name);
}

// Empty for an unknown kind and for one whose hint id is 0, such as the plain button. The scene
// and tour playback kinds reuse their name as the hint.
std::string CButtonControl::GetKindHint(int kind) {
    if (!IsKnownKind(kind)) return {};
    const unsigned hint = kKindTexts[static_cast<std::size_t>(kind)].hint;
    return hint ? LoadText(hint) : std::string();
}

void CButtonControl::ResetKindCounters() { KindCounter().Reset(); }

// Copies the given counts over the shared ones, and numbering goes on from there: with 4 stored
// for a kind, the next SetKind of that kind gives number 5.
void CButtonControl::SetKindCounter(const CButtonKindCounter& counter) { KindCounter() = counter; }

// Refers to the live counter, so later SetKind calls show through it. To keep the counts of a
// moment, copy the object.
const CButtonKindCounter& CButtonControl::GetKindCounter() { return KindCounter(); }

// Not a plain setter: each call counts one more button, even when the kind stays the same, and
// replaces both captions. Call it once per new button and before setting captions of its own.
void CButtonControl::SetKind(int kind) {
    m_kind = kind;
    KindCounter().Increment(kind);
    // Read after the increment, so the first button of a kind gets 1. With two already counted,
    // this one becomes 3 and its caption is the kind's name followed directly by "3".
    m_number = KindCounter().Get(kind);
    m_text = GetKindName(kind) + std::to_string(m_number);
    m_textMovie = LoadText(res::kStrButtonCaption) + std::to_string(m_number);
}

// Gives a new button the texts that the constructor cannot know. The captions are left alone,
// since SetKind has already made them.
void CButtonControl::InitNew() {
    const std::string defaultImage = DefaultImageText();
    m_tourPath = LoadText(res::kStrSlideshowPathName);
    m_image = m_moImage = m_mdImage = m_helpFile = defaultImage;
    m_imageMovie = m_moImageMovie = m_mdImageMovie = defaultImage;
    // Depends on m_kind, so with InitNew called before SetKind the hint would belong to the
    // earlier kind.
    m_hint = GetKindHint(m_kind);
    m_hintMovie = LoadText(res::kStrButtonCaption);
}

// Renews everything Draw derives from the fields, the font as well as the picture, so it has to be
// called after a change to either m_textFont or m_image. Of the button's pictures only m_image is
// loaded; the others stay as texts.
void CButtonControl::LoadPicture() {
    m_font = m_textFont.CreateFont(CFontInfo::Underline::Ignore);
    m_picture.LoadFileOrColor(m_image, kFaceColor);
}

bool CButtonControl::Accept(CElementVisitor& visitor) { return visitor.VisitButtonControl(this); }

// Built from kind and number, not from the caption, so the name stays the same when the user edits
// the caption.
std::string CButtonControl::GetDisplayName() const {
    return GetKindName(m_kind) + std::to_string(m_number) + LoadText(res::kStrButtonNameSuffix);
}

// Makes a button of the default size with this one's kind, number and captions. It assigns the
// members directly instead of calling SetKind, so the button is not counted a second time. Other
// fields keep their initial values, and no picture is loaded yet.
std::unique_ptr<CFigure> CButtonControl::CreateAt(int x, int y) const {
    auto button = std::make_unique<CButtonControl>();
    button->m_kind = m_kind;
    button->m_number = m_number;
    button->SetBounds(x, y, kDefaultWidth, kDefaultHeight);
    button->m_text = m_text;
    button->m_textMovie = m_textMovie;
    return button;
}

// Unlike CreateAt this yields a further button, with a number of its own and the source's size.
std::unique_ptr<CFigure> CButtonControl::CloneAt(int x, int y) const {
    auto button = std::make_unique<CButtonControl>();
    button->SetKind(m_kind);
    // Must follow SetKind, which would otherwise overwrite the copied captions. If the source is
    // number 2 and four of its kind are counted, the copy gets number 5 but keeps the source's
    // caption.
    fields::CopyValues(*this, *button, GetFields());
    button->SetBounds(x, y, GetWidth(), GetHeight());
    // Comes after the copying because it reads the image text and font just copied.
    button->LoadPicture();
    return button;
}

// Paints from back to front: picture, caption, then the raised edge, so neither of the first two
// can cover the border. The caption is drawn even when there is no valid picture.
void CButtonControl::Draw(gfx::DrawContext& dc) {
    // Without the effect a button whose Image is the default-image text shows no face.
    if (m_picture.IsValid() && (m_buttonEffect || !m_picture.IsColorMode()))
        DrawPictureCentered(dc, m_picture);
    DrawText(dc, static_cast<unsigned>(m_textAlign), m_color, m_text, m_font);
    if (m_buttonEffect) dc.DrawEdge(GetRect(), gfx::edge::kRaised, gfx::edge::kRect);
}

// Takes the edited rows into the button, then refreshes what depends on them. Without a property
// window showing this button there is nothing to read, and it is left unchanged.
void CButtonControl::ApplyProperties() {
    CPropertyWndBase* wnd = ShowingWnd();
    if (!wnd) return;
    // Kept before the rows are applied, as ApplyFieldRows overwrites m_image and the change could
    // not be detected afterwards.
    const std::string previousImage = m_image;
    // Placement goes first so that the size of a newly chosen picture has the last word: with a
    // width of 50 typed and a new 120 by 40 picture, TakeSize receives 120 and 40. If the image
    // text did not change, the typed size stands.
    ApplyPlacementRows();
    ApplyFieldRows();
    // Needed before the size test below, which asks the newly loaded picture for its validity,
    // mode and dimensions.
    LoadPicture();
    // Only a picture that loaded gives its size: the face colour of the default-image text
    // has none.
    if (m_picture.IsValid() && !m_picture.IsColorMode() && m_image != previousImage)
        TakeSize(m_picture.GetWidth(), m_picture.GetHeight(), *wnd);
}
