#pragma once
// A push button of the published viewer window. Its kind (1 to 21, stored as ButtonAction) is
// the viewer command it gives; beside it the button has a caption with alignment, font and
// colour, a tooltip with its colour, pictures of its normal, mouse-over and mouse-down states, a
// raised-edge effect and the values some kinds need: a speed (kinds 1-6), a help picture (14), a
// web address and target frame (15), a tour path (16, 18), a scene (17); the two-state tour
// button (18) has a second caption, tooltip and picture set for its playing state.
//
// Buttons are numbered per kind by one class-wide counter: SetKind counts, and the number goes
// into the caption and the display name. The creation tool's prototype is given its kind by the
// button commands; CreateAt copies kind and number without counting, CloneAt counts. Readers
// reset the counters before they load (ResetKindCounters), then call SetKind, InitNew, SetRect,
// the setters and LoadPicture.
//
// A kind outside 1..21 (a damaged file) is stored and exported as it is, but not counted: its
// number is 0, its name and default hint are empty, and it shows no kind-specific rows.
//
// Setters only store; LoadPicture rebuilds the caption font and the normal picture. UI thread.

#include "model/COlePicture.h"
#include "model/skin/TabledControl.h"
#include "platform/gfx/Font.h"
#include "resources/ResourceIds.h"

#include "document/skin/CButtonControlType.h"

#include <array>
#include <optional>
#include <string>

// The per-kind button numbers, kinds 1 to 21 (entry 0 is never counted).
class CButtonKindCounter {
public:
    static constexpr int kSize = 22;

    void Reset() { m_counts.fill(0); }
    // Nothing for a kind outside 1..21.
    void Increment(int kind);
    // 0 for a kind outside 1..21.
    int Get(int kind) const;

private:
    std::array<int, kSize> m_counts{};
};

class CButtonControl : public TabledControl<CButtonControl, CButtonControlType> {
public:
    static constexpr int kFirstKind = 1;
    static constexpr int kLastKind = 21;
    static constexpr int kTwoStateKind = 18;
    static constexpr int kDefaultWidth = 50;
    static constexpr int kDefaultHeight = 20;
    static constexpr unsigned kPositionDescription = res::kStrButtonPositionDescription;
    static constexpr unsigned kSizeDescription = res::kStrButtonSizeDescription;
    // ButtonSet: Position, Size (Height first), Text, TextAlign, TextFont, Color, Hint,
    // HintColor, Image, MOImage, MDImage, ButtonAction, HelpFile, Href, Target, TourPath,
    // LinkImage (relative to the document), ButtonEffect, Speed, TextMovie, HintMovie,
    // ImageMovie, MOImageMovie, MDImageMovie; other paths as stored.
    static constexpr auto kAddToSkinElement = &CSkinElementType::AddButtonSet;
    // The face colour of a button without a picture of its own.
    static constexpr platform::gfx::Color kFaceColor = 0xC8D0D4;

    CButtonControl();
    ~CButtonControl() override;

    void LoadPicture() override;
    bool Accept(CElementVisitor& visitor) override;
    void InitNew() override;
    // Kind name, number and text 62478.
    std::string GetDisplayName() const override;
    // The rows, then a newly chosen normal picture that loads gives the button its size.
    void ApplyProperties() override;
    // A copy counted as a new button of the kind, at the point, with every field's value and
    // its picture loaded.
    std::unique_ptr<CFigure> CloneAt(int x, int y) const override;
    // A new button of this prototype's kind, number and captions, 50 x 20 at the point; not
    // counted.
    std::unique_ptr<CFigure> CreateAt(int x, int y) const override;
    void Draw(platform::gfx::DrawContext& dc) override;

    // Takes the kind, counts it and names the button: Text = kind name + number, TextMovie =
    // text 63876 + number.
    void SetKind(int kind);
    int GetKind() const { return m_kind; }
    int GetNumber() const { return m_number; }
    // The kind's name text; empty outside 1..21.
    static std::string GetKindName(int kind);
    // The kind's default tooltip; empty outside 1..21 and for kind 10, which has none.
    static std::string GetKindHint(int kind);
    // Sets every kind's count back to 0.
    static void ResetKindCounters();
    static const CButtonKindCounter& GetKindCounter();
    // Puts back counts taken with GetKindCounter, for a failed load that reset them.
    static void SetKindCounter(const CButtonKindCounter& counter);

    void SetText(std::string text) { m_text = std::move(text); }
    void SetTextAlign(int align) { m_textAlign = align; }
    void SetFont(const CFontInfo& font) { m_textFont = font; }
    void SetColor(platform::gfx::Color color) { m_color = color; }
    void SetHint(std::string hint) { m_hint = std::move(hint); }
    void SetHintColor(platform::gfx::Color color) { m_hintColor = color; }
    void SetImage(std::string path) { m_image = std::move(path); }
    void SetMOImage(std::string path) { m_moImage = std::move(path); }
    void SetMDImage(std::string path) { m_mdImage = std::move(path); }
    void SetHelpFile(std::string path) { m_helpFile = std::move(path); }
    void SetHref(std::string href) { m_href = std::move(href); }
    void SetTarget(std::string target) { m_target = std::move(target); }
    void SetTourPath(std::string name) { m_tourPath = std::move(name); }
    void SetLinkImage(std::string path) { m_linkImage = std::move(path); }
    void SetButtonEffect(bool effect) { m_buttonEffect = effect; }
    void SetSpeed(int speed) { m_speed = speed; }
    void SetTextMovie(std::string text) { m_textMovie = std::move(text); }
    void SetHintMovie(std::string hint) { m_hintMovie = std::move(hint); }
    void SetImageMovie(std::string path) { m_imageMovie = std::move(path); }
    void SetMOImageMovie(std::string path) { m_moImageMovie = std::move(path); }
    void SetMDImageMovie(std::string path) { m_mdImageMovie = std::move(path); }

    const std::string& GetText() const { return m_text; }
    int GetTextAlign() const { return m_textAlign; }
    const CFontInfo& GetFont() const { return m_textFont; }
    platform::gfx::Color GetColor() const { return m_color; }
    const std::string& GetHint() const { return m_hint; }
    platform::gfx::Color GetHintColor() const { return m_hintColor; }
    const std::string& GetImage() const { return m_image; }
    const std::string& GetMOImage() const { return m_moImage; }
    const std::string& GetMDImage() const { return m_mdImage; }
    const std::string& GetHelpFile() const { return m_helpFile; }
    const std::string& GetHref() const { return m_href; }
    const std::string& GetTarget() const { return m_target; }
    const std::string& GetTourPath() const { return m_tourPath; }
    const std::string& GetLinkImage() const { return m_linkImage; }
    bool GetButtonEffect() const { return m_buttonEffect; }
    int GetSpeed() const { return m_speed; }
    const std::string& GetTextMovie() const { return m_textMovie; }
    const std::string& GetHintMovie() const { return m_hintMovie; }
    const std::string& GetImageMovie() const { return m_imageMovie; }
    const std::string& GetMOImageMovie() const { return m_moImageMovie; }
    const std::string& GetMDImageMovie() const { return m_mdImageMovie; }
    // The normal-state picture LoadPicture made.
    const COlePicture& GetPicture() const { return m_picture; }

    // Every field, in the row order of the kinds with one state: caption, alignment, font,
    // colour, hint, hint colour, the three pictures, then under Behaviour the effect, the kind
    // (read-only) and the rows only some kinds show; the selected state's caption, hint and
    // pictures last, shown by the two-state kind alone.
    static const FieldTable& GetFields();
    // The two-state kind's rows: alignment, font, colour and hint colour, then the selected
    // state's and the normal state's caption, hint and pictures in a sub-group each, then
    // under Behaviour the effect, the kind and the tour path.
    static const FieldTable& GetTwoStateRows();

protected:
    const FieldTable& RowFields() const override;
    // The two-state kind's General header has its label as its description.
    const fields::RowGroup& GeneralGroup() const override;

private:
    int m_kind = 0;
    bool m_buttonEffect = true;
    std::string m_text;
    int m_textAlign = 6;
    platform::gfx::Color m_color = 0;
    std::string m_hint;
    platform::gfx::Color m_hintColor = 0xE1FFFF;
    std::string m_image;
    std::string m_moImage;
    std::string m_mdImage;
    CFontInfo m_textFont;
    std::optional<platform::gfx::Font> m_font;
    COlePicture m_picture;
    int m_number = 0;
    std::string m_helpFile;
    std::string m_href;
    std::string m_target = "_blank";
    std::string m_tourPath;
    std::string m_linkImage;
    int m_speed = 20;
    std::string m_textMovie;
    std::string m_hintMovie;
    std::string m_imageMovie;
    std::string m_moImageMovie;
    std::string m_mdImageMovie;
};

extern template class TabledControl<CButtonControl, CButtonControlType>;
