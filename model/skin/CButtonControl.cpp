#include "model/skin/CButtonControl.h"

#include "core/FileHelpers.h"
#include "model/CElementServices.h"
#include "model/CElementVisitor.h"
#include "model/CFigureList.h"
#include "model/CPropertyWndBase.h"
#include "model/figure/ElementExport.h"
#include "model/property/DisplayText.h"
#include "platform/gfx/DrawContext.h"
#include "resources/ResourceIds.h"

#include "document/skin/CButtonControlType.h"

#include <climits>
#include <cstdlib>

namespace gfx = platform::gfx;
using skinrows::LoadText;

namespace {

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

bool IsKnownKind(int kind) {
    return kind >= CButtonControl::kFirstKind && kind <= CButtonControl::kLastKind;
}

bool IsSpeedKind(int kind) { return kind >= 1 && kind <= 6; }

CButtonKindCounter& KindCounter() {
    static CButtonKindCounter counter;
    return counter;
}

std::string DefaultImageText() { return LoadText(res::kStrDefaultImage); }

// "0", "5", ... "100".
std::vector<std::string> SpeedChoices() {
    std::vector<std::string> choices;
    for (int speed = 0; speed <= 100; speed += 5) choices.push_back(std::to_string(speed));
    return choices;
}

// A typed speed is read as C's atoi reads it, saturated at the int range.
int SpeedFromText(const std::string& text) {
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// A state picture: Delete writes the default-image text.
CPropItem* AddImageRow(CPropGroupItem& group, unsigned label, unsigned description,
                       const std::string& path) {
    return skinrows::AddButtonRow(group, label, description, path, CPropValue::kEditorPictureFile,
                                  CPropItem::kResetDefaultImage);
}

CPropItem* AddPlainTextRow(CPropGroupItem& group, unsigned label, unsigned description,
                           const std::string& text) {
    return skinrows::AddTextRow(group, label, description, text, CPropValue::kEditorPictureFile,
                                CPropItem::kDisplayText, CPropItem::kEditBox);
}

}  // namespace

void CButtonKindCounter::Increment(int kind) {
    if (IsKnownKind(kind)) ++m_counts[static_cast<std::size_t>(kind)];
}

int CButtonKindCounter::Get(int kind) const {
    return IsKnownKind(kind) ? m_counts[static_cast<std::size_t>(kind)] : 0;
}

CButtonControl::CButtonControl()
    : m_color(CurrentElementServices().GetDefaultFontColor()),
      m_textFont(CurrentElementServices().GetDefaultFont()),
      m_font(m_textFont.CreateFont(CFontInfo::Underline::Ignore)) {}

CButtonControl::~CButtonControl() = default;

std::string CButtonControl::GetKindName(int kind) {
    if (!IsKnownKind(kind)) return {};
    return LoadText(kKindTexts[static_cast<std::size_t>(kind)].name);
}

std::string CButtonControl::GetKindHint(int kind) {
    if (!IsKnownKind(kind)) return {};
    const unsigned hint = kKindTexts[static_cast<std::size_t>(kind)].hint;
    return hint ? LoadText(hint) : std::string();
}

void CButtonControl::ResetKindCounters() { KindCounter().Reset(); }

void CButtonControl::SetKindCounter(const CButtonKindCounter& counter) { KindCounter() = counter; }

const CButtonKindCounter& CButtonControl::GetKindCounter() { return KindCounter(); }

void CButtonControl::SetKind(int kind) {
    m_kind = kind;
    KindCounter().Increment(kind);
    m_number = KindCounter().Get(kind);
    m_text = GetKindName(kind) + std::to_string(m_number);
    m_textMovie = LoadText(res::kStrButtonCaption) + std::to_string(m_number);
}

void CButtonControl::InitNew() {
    const std::string defaultImage = DefaultImageText();
    m_tourPath = LoadText(res::kStrSlideshowPathName);
    m_image = m_moImage = m_mdImage = m_helpFile = defaultImage;
    m_imageMovie = m_moImageMovie = m_mdImageMovie = defaultImage;
    m_hint = GetKindHint(m_kind);
    m_hintMovie = LoadText(res::kStrButtonCaption);
}

void CButtonControl::LoadPicture() {
    m_font = m_textFont.CreateFont(CFontInfo::Underline::Ignore);
    m_picture.LoadFileOrColor(m_image, kFaceColor);
}

bool CButtonControl::Accept(CElementVisitor& visitor) { return visitor.VisitButtonControl(this); }

std::string CButtonControl::GetDisplayName() const {
    return GetKindName(m_kind) + std::to_string(m_number) + LoadText(res::kStrButtonNameSuffix);
}

std::unique_ptr<CFigure> CButtonControl::CreateAt(int x, int y) const {
    auto button = std::make_unique<CButtonControl>();
    button->m_kind = m_kind;
    button->m_number = m_number;
    button->SetBounds(x, y, kDefaultWidth, kDefaultHeight);
    button->m_text = m_text;
    button->m_textMovie = m_textMovie;
    return button;
}

std::unique_ptr<CFigure> CButtonControl::CloneAt(int x, int y) const {
    auto button = std::make_unique<CButtonControl>();
    button->SetKind(m_kind);
    button->m_color = m_color;
    button->m_textFont = m_textFont;
    button->m_textAlign = m_textAlign;
    button->m_text = m_text;
    button->m_buttonEffect = m_buttonEffect;
    button->m_hint = m_hint;
    button->m_hintColor = m_hintColor;
    button->m_image = m_image;
    button->m_moImage = m_moImage;
    button->m_mdImage = m_mdImage;
    button->m_helpFile = m_helpFile;
    button->m_href = m_href;
    button->m_target = m_target;
    button->m_tourPath = m_tourPath;
    button->m_linkImage = m_linkImage;
    button->m_speed = m_speed;
    button->m_textMovie = m_textMovie;
    button->m_hintMovie = m_hintMovie;
    button->m_imageMovie = m_imageMovie;
    button->m_moImageMovie = m_moImageMovie;
    button->m_mdImageMovie = m_mdImageMovie;
    button->SetBounds(x, y, GetWidth(), GetHeight());
    button->LoadPicture();
    return button;
}

void CButtonControl::Draw(gfx::DrawContext& dc) {
    // Without the effect a button whose Image is the default-image text shows no face.
    if (m_picture.IsValid() && (m_buttonEffect || !m_picture.IsColorMode()))
        DrawPictureCentered(dc, m_picture);
    DrawText(dc, static_cast<unsigned>(m_textAlign), m_color, m_text, m_font);
    if (m_buttonEffect) dc.DrawEdge(GetRect(), gfx::edge::kRaised, gfx::edge::kRect);
}

CSkinElementType CButtonControl::ExportSkinElement(const std::string& documentPath) const {
    CButtonControlType set;
    CLocationType position = MakePosition(GetLeft(), GetTop());
    set.AddPosition(position);
    CSizeType size = MakeSize(GetWidth(), GetHeight());
    set.AddSize(size);
    set.AddText(m_text);
    set.AddTextAlign(m_textAlign);
    CFontType font = m_textFont.Save();
    set.AddTextFont(font);
    CColorType color = MakeColorType(m_color);
    set.AddColor(color);
    set.AddHint(m_hint);
    CColorType hintColor = MakeColorType(m_hintColor);
    set.AddHintColor(hintColor);
    set.AddImage(m_image);
    set.AddMOImage(m_moImage);
    set.AddMDImage(m_mdImage);
    set.AddButtonAction(m_kind);
    set.AddHelpFile(m_helpFile);
    set.AddHref(m_href);
    set.AddTarget(m_target);
    set.AddTourPath(m_tourPath);
    set.AddLinkImage(ToRelativePath(documentPath, m_linkImage));
    set.AddButtonEffect(m_buttonEffect);
    set.AddSpeed(m_speed);
    set.AddTextMovie(m_textMovie);
    set.AddHintMovie(m_hintMovie);
    set.AddImageMovie(m_imageMovie);
    set.AddMOImageMovie(m_moImageMovie);
    set.AddMDImageMovie(m_mdImageMovie);
    CSkinElementType element;
    element.AddButtonSet(set);
    return element;
}

std::unique_ptr<CPropGroupItem> CButtonControl::MakeAppearanceGroup() {
    using Group = CPropGroupItem;
    const bool twoState = m_kind == kTwoStateKind;
    auto group = skinrows::MakeGroup(res::kStrGeneralGroup,
                                     twoState ? res::kStrGeneralGroup : res::kStrGeneralDescription,
                                     Group::Kind::Header, Group::ChildValues::Shown);
    auto alignRow = [&](Group& parent) {
        m_rows.align = skinrows::AddChoiceRow(
            parent, res::kStrButtonAlignLabel, res::kStrButtonAlignDescription,
            skinrows::AlignmentChoices(), skinrows::AlignmentText(m_textAlign));
    };
    auto fontRow = [&](Group& parent) {
        m_rows.font = skinrows::AddFontRow(parent, res::kStrButtonFontLabel,
                                           res::kStrButtonFontDescription, m_textFont);
    };
    auto colorRow = [&](Group& parent) {
        m_rows.color = skinrows::AddColorRow(parent, res::kStrButtonColorLabel,
                                             res::kStrButtonColorDescription, m_color);
    };
    auto hintColorRow = [&](Group& parent) {
        m_rows.hintColor = skinrows::AddColorRow(parent, res::kStrButtonHintColorLabel,
                                                 res::kStrButtonHintColorDescription, m_hintColor);
    };
    // Caption, tooltip and the three pictures of one state.
    struct StateRows {
        CPropItem** caption;
        CPropItem** hint;
        CPropItem** image;
        CPropItem** moImage;
        CPropItem** mdImage;
    };
    auto captionRow = [&](Group& parent, CPropItem** row, const std::string& text) {
        *row = AddPlainTextRow(parent, res::kStrButtonCaptionLabel,
                               res::kStrButtonCaptionDescription, text);
    };
    auto hintRow = [&](Group& parent, CPropItem** row, const std::string& text) {
        *row =
            AddPlainTextRow(parent, res::kStrButtonHintLabel, res::kStrButtonHintDescription, text);
    };
    auto pictureRows = [&](Group& parent, const StateRows& rows, const std::string& image,
                           const std::string& moImage, const std::string& mdImage) {
        *rows.image =
            AddImageRow(parent, res::kStrButtonImageLabel, res::kStrButtonImageDescription, image);
        *rows.moImage = AddImageRow(parent, res::kStrButtonMOImageLabel,
                                    res::kStrButtonMOImageDescription, moImage);
        *rows.mdImage = AddImageRow(parent, res::kStrButtonMDImageLabel,
                                    res::kStrButtonMDImageDescription, mdImage);
    };
    const StateRows normal{&m_rows.caption, &m_rows.hint, &m_rows.image, &m_rows.moImage,
                           &m_rows.mdImage};
    if (!twoState) {
        captionRow(*group, normal.caption, m_text);
        alignRow(*group);
        fontRow(*group);
        colorRow(*group);
        hintRow(*group, normal.hint, m_hint);
        hintColorRow(*group);
        pictureRows(*group, normal, m_image, m_moImage, m_mdImage);
        return group;
    }
    alignRow(*group);
    fontRow(*group);
    colorRow(*group);
    hintColorRow(*group);
    const StateRows selected{&m_rows.textMovie, &m_rows.hintMovie, &m_rows.imageMovie,
                             &m_rows.moImageMovie, &m_rows.mdImageMovie};
    auto playing = skinrows::MakeGroup(res::kStrButtonSelectedGroup, res::kStrButtonSelectedGroup,
                                       Group::Kind::SubGroup, Group::ChildValues::Hidden);
    captionRow(*playing, selected.caption, m_textMovie);
    hintRow(*playing, selected.hint, m_hintMovie);
    pictureRows(*playing, selected, m_imageMovie, m_moImageMovie, m_mdImageMovie);
    group->AddChild(std::move(playing));
    auto stopped = skinrows::MakeGroup(res::kStrButtonNormalGroup, res::kStrButtonNormalGroup,
                                       Group::Kind::SubGroup, Group::ChildValues::Hidden);
    captionRow(*stopped, normal.caption, m_text);
    hintRow(*stopped, normal.hint, m_hint);
    pictureRows(*stopped, normal, m_image, m_moImage, m_mdImage);
    group->AddChild(std::move(stopped));
    return group;
}

std::unique_ptr<CPropGroupItem> CButtonControl::MakeBehaviorGroup() {
    using Group = CPropGroupItem;
    auto group = skinrows::MakeGroup(res::kStrBehaviorGroup, res::kStrBehaviorDescription,
                                     Group::Kind::Header, Group::ChildValues::Shown);
    const std::string yes = LoadText(res::kStrYes);
    const std::string no = LoadText(res::kStrNo);
    m_rows.effect =
        skinrows::AddChoiceRow(*group, res::kStrButtonEffectLabel, res::kStrButtonEffectDescription,
                               {yes, no}, m_buttonEffect ? yes : no);

    CPropItem* kindRow = AddPlainTextRow(*group, res::kStrButtonKindLabel,
                                         res::kStrButtonKindDescription, GetKindName(m_kind));
    kindRow->SetReadOnly();

    if (IsSpeedKind(m_kind)) {
        m_rows.speed = skinrows::AddChoiceRow(*group, res::kStrButtonSpeedLabel,
                                              res::kStrButtonSpeedDescription, SpeedChoices(),
                                              std::to_string(m_speed));
    }
    if (m_kind == 14) {
        m_rows.helpFile = AddImageRow(*group, res::kStrButtonHelpFileLabel,
                                      res::kStrButtonHelpFileDescription, m_helpFile);
    }
    if (m_kind == 15) {
        m_rows.href = AddPlainTextRow(*group, res::kStrButtonHrefLabel,
                                      res::kStrButtonHrefDescription, ToDisplayText(m_href));
        m_rows.href->SetResetKind(CPropItem::kResetDefaultText);
        m_rows.target = skinrows::AddChoiceRow(*group, res::kStrButtonTargetLabel,
                                               res::kStrButtonTargetDescription,
                                               {"_blank", "_parent", "_self", "_top"}, m_target);
    }
    if (m_kind == 16 || m_kind == kTwoStateKind) {
        std::vector<std::string> paths;
        const CFigureList& list = CurrentElementServices().GetPaths();
        for (int i = 0; i < list.GetCount(); ++i) paths.push_back(list.GetAt(i)->GetDisplayName());
        m_rows.tourPath =
            skinrows::AddChoiceRow(*group, res::kStrButtonTourPathLabel,
                                   res::kStrButtonTourPathDescription, paths, m_tourPath);
    }
    if (m_kind == 17) {
        const std::string scene = CurrentElementServices().GetSceneName(m_linkImage);
        m_rows.sceneLink = skinrows::AddTextRow(
            *group, res::kStrButtonSceneLinkLabel, res::kStrButtonSceneLinkDescription,
            scene.empty() ? LoadText(res::kStrEmptyValue) : scene, CPropValue::kEditorScene,
            CPropItem::kDisplayTextOrFont, CPropItem::kEditButton);
        m_rows.sceneLink->GetValue()->SetString(m_linkImage);
    }
    return group;
}

void CButtonControl::FillProperties() {
    CPropertyWndBase* wnd = GetPropertyWnd();
    if (!wnd) return;
    wnd->ClearItems();
    m_rows = Rows();
    wnd->AddItem(skinrows::MakePlacementGroup(*this, res::kStrButtonPositionDescription,
                                              res::kStrButtonSizeDescription, m_rows.placement));
    wnd->AddItem(MakeAppearanceGroup());
    wnd->AddItem(MakeBehaviorGroup());
    wnd->EndUpdate(*this);
}

void CButtonControl::ApplyProperties() {
    CPropertyWndBase* wnd = GetPropertyWnd();
    if (!wnd || !wnd->IsShowing(*this)) return;
    skinrows::ApplyPlacement(*this, m_rows.placement);
    m_color = m_rows.color->GetColor();
    m_textFont = m_rows.font->GetValue()->GetFont();
    m_textAlign = skinrows::AlignmentFromText(m_rows.align->GetText());
    m_text = m_rows.caption->GetText();
    m_buttonEffect = m_rows.effect->GetText() == LoadText(res::kStrYes);
    m_hint = m_rows.hint->GetText();
    m_hintColor = m_rows.hintColor->GetColor();

    const std::string previousImage = m_image;
    m_image = m_rows.image->GetText();
    LoadPicture();
    // Only a picture that loaded gives its size: the face colour of the default-image text
    // has none.
    if (m_picture.IsValid() && !m_picture.IsColorMode() && m_image != previousImage) {
        SetWidth(m_picture.GetWidth());
        SetHeight(m_picture.GetHeight());
        m_rows.placement.height->SetInt(m_picture.GetHeight());
        m_rows.placement.width->SetInt(m_picture.GetWidth());
        wnd->RedrawGrid();
    }
    m_moImage = m_rows.moImage->GetText();
    m_mdImage = m_rows.mdImage->GetText();

    if (m_kind == 14) m_helpFile = m_rows.helpFile->GetText();
    if (m_kind == 15) {
        m_href = FromDisplayText(m_rows.href->GetText());
        m_target = m_rows.target->GetText();
    }
    if (m_kind == 16) m_tourPath = m_rows.tourPath->GetText();
    if (m_kind == 17) m_linkImage = m_rows.sceneLink->GetValue()->GetString();
    if (m_kind == kTwoStateKind) {
        m_textMovie = m_rows.textMovie->GetText();
        m_tourPath = m_rows.tourPath->GetText();
        m_hintMovie = m_rows.hintMovie->GetText();
        m_imageMovie = m_rows.imageMovie->GetText();
        m_moImageMovie = m_rows.moImageMovie->GetText();
        m_mdImageMovie = m_rows.mdImageMovie->GetText();
    }
    if (IsSpeedKind(m_kind)) m_speed = SpeedFromText(m_rows.speed->GetText());
}
