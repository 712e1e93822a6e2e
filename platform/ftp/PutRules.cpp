#include "platform/ftp/PutRules.h"

#include <iterator>

namespace platform::ftp {

namespace {

// The replies a rule takes.
enum class Replies {
    Positive,        // 2xx (3xx for RNFR, which asks for the RNTO)
    NameRefused,     // 550
    NameOrNotTaken,  // 550, 553
    NotImplemented,  // 502, 504
    Passing,         // 4xx
    Any,
};

// The name states a rule takes.
enum class Names { Any, Unasked, Present, Absent, Unknown, AbsentOrUnknown };

// Whether a rule holds while tries are left for the step or not.
enum class Tries { Any, Left };

struct Rule {
    PutStep step;
    Replies replies;
    Names temporary;
    Names finalName;
    Tries tries;
    PutAction action;
};

using enum PutStep;
using A = PutAction;
using N = Names;
using R = Replies;
constexpr Tries kAnyTries = Tries::Any;
constexpr Tries kTriesLeft = Tries::Left;

// The rules, the first that holds deciding. A step's last rule takes every reply.
constexpr Rule kRules[] = {
    // The temporary's STOR: a name refused before any data (a server that takes no dot names)
    // sends this file under its own name; any other refusal or a cut transfer fails it.
    {StoreAtOnce, R::NameOrNotTaken, N::Any, N::Any, kAnyTries, A::StoreUnderOwnName},
    {StoreAtOnce, R::Any, N::Any, N::Any, kAnyTries, A::Fail},
    {Transfer, R::Positive, N::Any, N::Any, kAnyTries, A::Next},
    {Transfer, R::Any, N::Any, N::Any, kAnyTries, A::Fail},
    // RNFR: 550 with the temporary gone (or not known to be there) is another upload's sweep;
    // with it there, like 502/504, a server that cannot rename.
    {RenameFrom, R::Positive, N::Any, N::Any, kAnyTries, A::Next},
    {RenameFrom, R::NameRefused, N::Unasked, N::Any, kAnyTries, A::AskTemporary},
    {RenameFrom, R::NameRefused, N::AbsentOrUnknown, N::Any, kAnyTries, A::Fail},
    {RenameFrom, R::NameRefused, N::Present, N::Any, kAnyTries, A::CannotRename},
    {RenameFrom, R::NotImplemented, N::Any, N::Any, kAnyTries, A::CannotRename},
    {RenameFrom, R::Any, N::Any, N::Any, kAnyTries, A::FailRemovingTemporary},
    // RNTO: 550/553 asks first whether the temporary is still there, then whether the final
    // name is: over a name, the aside path; over nothing, a server that cannot rename; an
    // unknown final name decides nothing.
    {RenameTo, R::Positive, N::Any, N::Any, kAnyTries, A::Done},
    {RenameTo, R::NameOrNotTaken, N::Unasked, N::Any, kAnyTries, A::AskTemporary},
    {RenameTo, R::NameOrNotTaken, N::AbsentOrUnknown, N::Any, kAnyTries, A::Fail},
    {RenameTo, R::NameOrNotTaken, N::Present, N::Unasked, kAnyTries, A::AskFinal},
    {RenameTo, R::NameOrNotTaken, N::Present, N::Present, kAnyTries, A::SetAside},
    {RenameTo, R::NameOrNotTaken, N::Present, N::Absent, kAnyTries, A::CannotRename},
    {RenameTo, R::NameOrNotTaken, N::Present, N::Unknown, kAnyTries, A::FailRemovingTemporary},
    {RenameTo, R::NotImplemented, N::Any, N::Any, kAnyTries, A::CannotRename},
    {RenameTo, R::Any, N::Any, N::Any, kAnyTries, A::FailRemovingTemporary},
    // The aside path. Nothing is moved until the earlier copy is aside.
    {SetAside, R::Positive, N::Any, N::Any, kAnyTries, A::Next},
    {SetAside, R::Any, N::Any, N::Any, kAnyTries, A::FailRemovingTemporary},
    {RenameIn, R::Positive, N::Any, N::Any, kAnyTries, A::DoneRemovingAside},
    {RenameIn, R::Passing, N::Any, N::Any, kTriesLeft, A::TryAgain},
    {RenameIn, R::Any, N::Any, N::Any, kAnyTries, A::RenameBack},
    {RenameBack, R::Positive, N::Any, N::Any, kAnyTries, A::FailRemovingTemporary},
    {RenameBack, R::Passing, N::Any, N::Any, kTriesLeft, A::TryAgain},
    {RenameBack, R::Any, N::Any, N::Any, kAnyTries, A::FillByRename},
    // The final name empty: the new copy goes in by any way the server takes, the aside copy
    // kept until it is there; refused every way, both copies stay under their own names.
    {FillByRename, R::Positive, N::Any, N::Any, kAnyTries, A::DoneRemovingAside},
    {FillByRename, R::Any, N::Any, N::Any, kAnyTries, A::FillByStore},
    {FillByStore, R::Positive, N::Any, N::Any, kAnyTries, A::DoneRemovingBoth},
    {FillByStore, R::Any, N::Any, N::Any, kAnyTries, A::FailKeepingBoth},
};

bool Takes(Replies replies, PutStep step, int reply) {
    switch (replies) {
        case Replies::Positive:
            return step == RenameFrom ? reply / 100 == 3 : reply / 100 == 2;
        case Replies::NameRefused:
            return reply == 550;
        case Replies::NameOrNotTaken:
            return reply == 550 || reply == 553;
        case Replies::NotImplemented:
            return reply == 502 || reply == 504;
        case Replies::Passing:
            return reply / 100 == 4;
        case Replies::Any:
            return true;
    }
    return false;
}

bool Takes(Names names, NameState state) {
    switch (names) {
        case Names::Any:
            return true;
        case Names::Unasked:
            return state == NameState::Unasked;
        case Names::Present:
            return state == NameState::Present;
        case Names::Absent:
            return state == NameState::Absent;
        case Names::Unknown:
            return state == NameState::Unknown;
        case Names::AbsentOrUnknown:
            return state == NameState::Absent || state == NameState::Unknown;
    }
    return false;
}

}  // namespace

PutAction NextPutAction(const PutState& state) {
    for (const Rule& rule : kRules) {
        if (rule.step == state.step && Takes(rule.replies, state.step, state.reply) &&
            Takes(rule.temporary, state.temporary) && Takes(rule.finalName, state.finalName) &&
            (rule.tries == Tries::Any || state.triesLeft)) {
            return rule.action;
        }
    }
    // Every step ends in a rule that takes any reply.
    return PutAction::Fail;
}

NameState NameStateOf(int sizeReply, int mdtmReply) {
    const auto answered = [](int reply) { return reply / 100 == 2; };
    if (answered(sizeReply) || answered(mdtmReply)) return NameState::Present;
    const auto notImplemented = [](int reply) { return reply == 502 || reply == 504; };
    const bool absent = (sizeReply == 550 && mdtmReply == 550) ||
                        (sizeReply == 550 && notImplemented(mdtmReply)) ||
                        (notImplemented(sizeReply) && mdtmReply == 550);
    return absent ? NameState::Absent : NameState::Unknown;
}

}  // namespace platform::ftp
