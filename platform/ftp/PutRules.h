#pragma once
// What a put through a temporary (Client::PutFile) does after each reply of the server: one
// constant table of rules, read with no I/O from the step, the reply and what is known of the
// server's names; the client carries out the action the table gives and asks again.
//
// The walk of a put: the temporary's STOR (its data, then its RNFR and RNTO in the same
// request); where the RNTO over an existing name is refused, the earlier copy set aside (RNFR
// of the final name, RNTO of the aside name), the temporary renamed in, and where that is
// refused, the aside copy renamed back; where even that is refused, the final name is empty and
// is filled by renaming the temporary in, else by a store under the final name.

namespace platform::ftp {

enum class PutStep {
    StoreAtOnce,   // the temporary's STOR answered before any of its data moved
    Transfer,      // the temporary's STOR answered after its data began (0: the transfer was cut)
    RenameFrom,    // the RNFR of the temporary
    RenameTo,      // the RNTO of the final name
    SetAside,      // the earlier copy renamed aside (the reply of whichever of RNFR/RNTO refused)
    RenameIn,      // the temporary renamed into place, the earlier copy aside
    RenameBack,    // the aside copy renamed back into place
    FillByRename,  // the final name empty: the temporary renamed in
    FillByStore,   // the final name empty: the file stored under it
};

// What the server was found to hold under a name.
enum class NameState {
    Unasked,
    Present,  // SIZE or MDTM answered for it
    Absent,   // 550 to both, or 550 to one and 502/504 to the other
    Unknown,  // anything else: a passing refusal, 500/501, no reply, 502/504 to both
};

enum class PutAction {
    Next,                   // the step passed: the walk's next step
    Done,                   // the new copy is in place
    AskTemporary,           // learn the temporary's state, then decide again
    AskFinal,               // learn the final name's state, then decide again
    StoreUnderOwnName,      // this file alone goes up under its final name
    Fail,                   // the file fails, the temporary left as it is
    FailRemovingTemporary,  // the file fails, the temporary removed, the earlier copy in place
    CannotRename,           // the temporary removed; this and every later file under their names
    SetAside,               // set the earlier copy aside
    TryAgain,               // the same step once more, at once
    RenameBack,             // rename the aside copy back
    FillByRename,           // rename the temporary into the empty final name
    FillByStore,            // store the file under the empty final name
    DoneRemovingAside,      // in place by a rename: the aside copy removed
    DoneRemovingBoth,       // in place by a store: the aside copy and the temporary removed
    FailKeepingBoth,        // the final name stays empty, the aside copy and the temporary kept
};

struct PutState {
    PutStep step = PutStep::StoreAtOnce;
    int reply = 0;  // the step's reply code; 0 when none came
    NameState temporary = NameState::Unasked;
    NameState finalName = NameState::Unasked;
    // A passing refusal of this step may still be tried again.
    bool triesLeft = false;
};

// How many times a passing refusal of the renames of the aside path is tried again.
inline constexpr int kRenameRetries = 3;

PutAction NextPutAction(const PutState& state);

// The state of a name from the replies to SIZE and MDTM (0 for one not asked or not answered).
NameState NameStateOf(int sizeReply, int mdtmReply);

}  // namespace platform::ftp
