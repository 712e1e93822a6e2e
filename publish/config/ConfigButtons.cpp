// Configuration text of buttons: a button whose top-left corner lies on the viewer is a viewer
// hotspot, placed relative to the viewer; every other is a button of the window.
#include "publish/CPublisher.h"

#include "document/tour/CVirtualTourType.h"
#include "platform/fs/Path.h"
#include "publish/config/ConfigRun.h"

#include <cstdint>

namespace {

using namespace publish;
using namespace publish::config;

// Joined to the resource folder and handed over as the second choice when a help button's own file
// is looked up.
constexpr const char* kDefaultHelp = "navigate_help.gif";

// The button kinds (ButtonAction); 10 and 16 have no action of their own.
constexpr int kPanLeft = 1;
constexpr int kPanRight = 2;
constexpr int kTiltUp = 3;
constexpr int kTiltDown = 4;
constexpr int kZoomIn = 5;
constexpr int kZoomOut = 6;
constexpr int kNextScene = 7;
constexpr int kPreviousScene = 8;
constexpr int kReset = 9;
constexpr int kStop = 11;
constexpr int kCloseWindow = 12;
constexpr int kMute = 13;
constexpr int kShowHelp = 14;
constexpr int kOpenUrl = 15;
constexpr int kPlayScene = 17;
constexpr int kPlayPath = 18;
constexpr int kStopPath = 19;
constexpr int kBackward = 20;
constexpr int kForward = 21;

// Differs from TextAlignWord, which falls back to "left": here every code but 0 and 2, so 6 as
// well, gives "center".
const char* ButtonAlign(int textAlign) {
    switch (textAlign) {
        case 0:
            return "left";
        case 2:
            return "right";
        default:
            return "center";
    }
}

// The rates are 32-bit integers: negating the lowest Speed saturates.
std::string AutoPan(std::int64_t pan, std::int64_t tilt, std::int64_t zoom) {
    // Takes 64 bits because the callers negate first: -(-2147483648) is 2147483648, which
    // saturates to 2147483647. A double holds every such value exactly.
    const auto rate = [](std::int64_t value) {
        return IntegerForm(SaturateToInt(static_cast<double>(value)));
    };
    return "autopanatrate(" + rate(pan) + ", " + rate(tilt) + ", " + rate(zoom) + ")";
}

// The selected-state members and Speed are later additions to the skin: empty (0) without.
std::string MovieMember(const CButtonControlType& button, bool (CButtonControlType::*has)() const,
                        platform::xml::CSchemaString (CButtonControlType::*get)() const) {
    // The getter runs only once the has-test is true, so both pointers must name the same member.
    // The empty string for an absent one makes PutIfNotEmpty leave its line out.
    return (button.*has)() ? (button.*get)().GetValue() : std::string();
}

}  // namespace

// Picks the section and key prefix from the position, writes the look that both sorts share, then
// adds the action lines of the button's kind. A kind without an action, or a failed look-up, still
// leaves a numbered button with its other lines.
void CPublisher::WriteConfigButton(CConfigRun& run, const CSkinElementType& element) {
    const CButtonControlType button = element.GetButtonSet();
    if (!HasArea(button)) return;
    const CLocationType position = button.GetPosition();
    const CSizeType size = button.GetSize();
    const int x = position.GetX();
    const int y = position.GetY();
    // The left and top edges count as inside, the right and bottom ones as outside: with a viewer
    // from 100 to 500, x may be 100 to 499. The button's size plays no part, so one that starts on
    // the viewer and reaches past it is still a hotspot.
    const bool onViewer = m_state.viewerLeft <= x && x < m_state.viewerRight &&
                          m_state.viewerTop <= y && y < m_state.viewerBottom;
    CConfigSection& out = onViewer ? run.viewerHotspots : run.buttons;
    // Built before the counter moves on, so the first button is btn0 and the first hotspot
    // viewer.hs0. Section, prefix and counter must all follow onViewer, or the keys would no
    // longer match the count that StoreConfig writes above them.
    const std::string p =
        onViewer ? Indexed("viewer.hs", run.viewerHotspotIndex) : Indexed("btn", run.buttonIndex);
    if (onViewer) {
        // Relative to the viewer; an offset beyond 32 bits saturates.
        const auto offset = [](int value, int origin) {
            // Widened before subtracting, since the difference of two ints may not fit in one: 10
            // less an origin of -2147483648 is 2147483658, which becomes 2147483647.
            return SaturateToInt(static_cast<double>(static_cast<std::int64_t>(value) - origin));
        };
        // A button at x 130 on a viewer that starts at 100 gets 30. No z line is written and NextZ
        // is not called, so a hotspot uses up no z value of the window's controls.
        Put(out, p + ".bounds",
            BoundsForm(offset(x, m_state.viewerLeft), offset(y, m_state.viewerTop), size.GetWidth(),
                       size.GetHeight()));
        ++run.viewerHotspotIndex;
    } else {
        // NextZ changes its counter on each call, so it must be called exactly once for a control.
        Put(out, p + ".z", IntegerForm(run.NextZ()));
        Put(out, p + ".bounds", Bounds(position, size));
        ++run.buttonIndex;
    }
    // From here on the lines are the same for both sorts; only the section and the prefix differ.
    Put(out, p + ".style", button.GetButtonEffect() ? "button" : "static");
    PutIfNotEmpty(out, p + ".text", button.GetText().GetValue());
    Put(out, p + ".text.align", ButtonAlign(button.GetTextAlign()));
    Put(out, p + ".text.font", FontForm(button.GetTextFont()));
    Put(out, p + ".text.color", Colour(button.GetColor()));
    PutIfNotEmpty(out, p + ".hint.text", button.GetHint().GetValue());
    Put(out, p + ".hint.bgcolor", Colour(button.GetHintColor()));
    PutIfNotEmpty(out, p + ".img", GetPublishedName(button.GetImage().GetValue()));
    PutIfNotEmpty(out, p + ".mouseoverimg", GetPublishedName(button.GetMOImage().GetValue()));
    PutIfNotEmpty(out, p + ".mousedownimg", GetPublishedName(button.GetMDImage().GetValue()));

    // Held in 64 bits so that the negations below cannot overflow. Without a Speed the rate is 0,
    // and a pan, tilt or zoom button still gets its action line, with three zeros.
    const std::int64_t speed = button.HasSpeed() ? static_cast<int>(button.GetSpeed()) : 0;
    const std::string action = p + ".action";
    switch (button.GetButtonAction()) {
        case kPanLeft:
            // The sign carries the direction and the place carries the axis: Speed 5 gives
            // "autopanatrate(-5, 0, 0)" here and "autopanatrate(5, 0, 0)" for kPanRight.
            Put(out, action, AutoPan(-speed, 0, 0));
            break;
        case kPanRight:
            Put(out, action, AutoPan(speed, 0, 0));
            break;
        case kTiltUp:
            // Up is the positive tilt, down the negative one.
            Put(out, action, AutoPan(0, speed, 0));
            break;
        case kTiltDown:
            Put(out, action, AutoPan(0, -speed, 0));
            break;
        case kZoomIn:
            // Zooming in is the negative rate, the reverse of what the name may suggest: Speed 5
            // gives "autopanatrate(0, 0, -5)".
            Put(out, action, AutoPan(0, 0, -speed));
            break;
        case kZoomOut:
            Put(out, action, AutoPan(0, 0, speed));
            break;
        case kNextScene:
            Put(out, action, "nextscene");
            break;
        case kPreviousScene:
            Put(out, action, "previousscene");
            break;
        case kReset:
            Put(out, action, "reset");
            break;
        case kStop:
            Put(out, action, "stop");
            break;
        case kCloseWindow:
            Put(out, action, "closewindow");
            break;
        case kMute:
            Put(out, action, "mute");
            break;
        case kShowHelp: {
            const std::string help =
                GetPublishedNameOr(button.GetHelpFile().GetValue(),
                                   platform::fs::Join(m_state.resourceFolder, kDefaultHelp));
            // With no name from either choice the action line is left out, so the text never holds
            // a showhelp without a file.
            if (!help.empty()) Put(out, action, "showhelp(" + help + ")");
            break;
        }
        case kOpenUrl:
            // The target is the text stored with the button, whereas PutControlAction turns a
            // numeric kind into a target word.
            Put(out, action,
                "openurl(" + button.GetHref().GetValue() + ", " + button.GetTarget().GetValue() +
                    ")");
            break;
        case kPlayScene: {
            const int scene = FindScenePath(button.GetLinkImage().GetValue());
            // Index 0 is a valid scene, hence the test for 0 or more. An unknown scene gives no
            // action line here, while ActionOf writes -1 for one.
            if (scene >= 0) Put(out, action, "playpano(" + IntegerForm(scene) + ")");
            break;
        }
        case kPlayPath: {
            // The toggle type and the selected-state lines come before the path look-up and do not
            // depend on it, so a button whose path is unknown is still a toggle, only without an
            // action.
            Put(out, p + ".type", "toggle");
            using B = CButtonControlType;
            PutIfNotEmpty(out, p + ".selectedtext",
                          MovieMember(button, &B::HasTextMovie, &B::GetTextMovie));
            PutIfNotEmpty(out, p + ".hint.selectedtext",
                          MovieMember(button, &B::HasHintMovie, &B::GetHintMovie));
            // Two reasons can leave this line out: the skin lacks the member, or its file has no
            // published name. Both arrive as an empty string.
            PutIfNotEmpty(
                out, p + ".selectedimg",
                GetPublishedName(MovieMember(button, &B::HasImageMovie, &B::GetImageMovie)));
            PutIfNotEmpty(
                out, p + ".selectedmouseoverimg",
                GetPublishedName(MovieMember(button, &B::HasMOImageMovie, &B::GetMOImageMovie)));
            PutIfNotEmpty(
                out, p + ".selectedmousedownimg",
                GetPublishedName(MovieMember(button, &B::HasMDImageMovie, &B::GetMDImageMovie)));
            const int path = FindTourPath(button.GetTourPath().GetValue());
            // The word is "playmovie" for a button but "playpath" for a hotspot in ActionOf, so
            // the two cannot share one form.
            if (path >= 0) Put(out, action, "playmovie(" + IntegerForm(path) + ")");
            break;
        }
        case kStopPath:
            Put(out, action, "stopmovie");
            break;
        case kBackward:
            Put(out, action, "backward");
            break;
        case kForward:
            Put(out, action, "forward");
            break;
        default:
            break;  // 10, 16 and unknown kinds have no action of their own
    }
}
