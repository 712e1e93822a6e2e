/*
 * Pins down what code that catches these exceptions relies on: the message text, its survival
 * through copies, and which handler a kind reaches. The first tests look at text, copying and
 * handler choice within the Exception family. The parameterised suite then throws one kind per
 * case and catches it as platform::Error, the root they share.
 */
#include "core/Exception.h"

#include "platform/Error.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>

namespace {

// A missing message and a null one both fall back to the same text, while a given message comes
// back unchanged, with no dot added.
TEST(Exception, NoMessageReadsExceptionDot) {
    EXPECT_STREQ(Exception().GetMessageText(), "Exception.");
    EXPECT_STREQ(OutOfMemoryException(nullptr).GetMessageText(), "Exception.");
    EXPECT_STREQ(Exception("CPicture.GetBmpData").GetMessageText(), "CPicture.GetBmpData");
}

TEST(Exception, CopyKeepsTheTextAndTheKind) {
    const DecodeException original("CPicture.LoadFromFile");
    std::string caught;
    try {
        // Throwing a named object copies it, so the handler sees a copy and not the original.
        throw original;
    } catch (const DecodeException& e) {
        caught = e.GetMessageText();
    }
    EXPECT_EQ(caught, "CPicture.LoadFromFile");
    DecodeException copy(original);
    EXPECT_STREQ(copy.GetMessageText(), original.GetMessageText());
}

TEST(Exception, EachKindNeedsItsOwnHandler) {
    // The generic parameter keeps the exact type of the argument; taking a const Exception& would
    // slice it, and each throw would be of the base kind. The base handler has to stay last, or it
    // would catch the derived kinds before their own handlers.
    auto kindOf = [](auto thrown) -> std::string {
        try {
            throw thrown;
        } catch (const OutOfMemoryException&) {
            return "memory";
        } catch (const DecodeException&) {
            return "decode";
        } catch (const FIOException&) {
            return "file";
        } catch (const Exception& e) {
            return std::string("base:") + e.GetMessageText();
        }
    };
    EXPECT_EQ(kindOf(FIOException("CPicture.LoadFromFile")), "file");
    EXPECT_EQ(kindOf(DecodeException("x")), "decode");
    EXPECT_EQ(kindOf(OutOfMemoryException("Out of memory, Load img from file")), "memory");
    // This kind has no handler of its own above, so it lands in the base one with its text intact.
    EXPECT_EQ(kindOf(ApplyResourceException("CPicture.GetBmpData")), "base:CPicture.GetBmpData");
}

TEST(Exception, KeepsTheLiteralItselfThroughCopies) {
    // Nothing is copied, so an OutOfMemoryException is made without allocating.
    static const char kText[] = "CPicture.GetBmpData";
    const OutOfMemoryException original(kText);
    const OutOfMemoryException copy(original);
    // Compares addresses, not characters: equal text in another buffer would fail. Since only the
    // pointer is kept, a message must outlive the exception and its copies, as a literal does.
    EXPECT_EQ(static_cast<const void*>(copy.GetMessageText()), kText);
    EXPECT_EQ(static_cast<const void*>(copy.what()), kText);
}

// Every kind reaches a catch-all boundary as the error root, with its text and neither a code
// nor a path.
struct KindCase {
    const char* name;
    // A function rather than a stored exception, so that each case throws its own static type.
    std::function<void()> raise;
    const std::type_info& type;
    const char* text;
};

class ExceptionAsRoot : public ::testing::TestWithParam<KindCase> {};

TEST_P(ExceptionAsRoot, IsCaughtAsTheRootWithItsText) {
    const KindCase& c = GetParam();
    try {
        c.raise();
        FAIL() << "nothing was thrown";
    } catch (const platform::Error& e) {
        // Through a reference to a polymorphic class typeid gives the type of the object thrown,
        // so a sliced exception would fail here.
        EXPECT_EQ(typeid(e), c.type);
        EXPECT_STREQ(e.what(), c.text);
        // The reference cast throws std::bad_cast if the object is not an Exception, so it checks
        // the family as well as the text.
        EXPECT_STREQ(dynamic_cast<const Exception&>(e).GetMessageText(), c.text);
        EXPECT_EQ(e.Code(), std::nullopt);
        EXPECT_EQ(e.Path(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ExceptionAsRoot,
    ::testing::Values(
        KindCase{"base_without_message", [] { throw Exception(); }, typeid(Exception),
                 "Exception."},
        KindCase{"out_of_memory",
                 [] { throw OutOfMemoryException("Out of memory, Load img from file"); },
                 typeid(OutOfMemoryException), "Out of memory, Load img from file"},
        KindCase{"file", [] { throw FIOException("CPicture.LoadFromFile"); }, typeid(FIOException),
                 "CPicture.LoadFromFile"},
        KindCase{"decode", [] { throw DecodeException("CPicture.LoadFromBufferNoRelease"); },
                 typeid(DecodeException), "CPicture.LoadFromBufferNoRelease"},
        KindCase{"apply_resource_without_message", [] { throw ApplyResourceException(nullptr); },
                 typeid(ApplyResourceException), "Exception."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
