#include "core/Exception.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Exception, NoMessageReadsExceptionDot) {
    EXPECT_STREQ(Exception().GetMessageText(), "Exception.");
    EXPECT_STREQ(OutOfMemoryException(nullptr).GetMessageText(), "Exception.");
    EXPECT_STREQ(Exception("CPicture.GetBmpData").GetMessageText(), "CPicture.GetBmpData");
}

TEST(Exception, CopyKeepsTheTextAndTheKind) {
    const DecodeException original("CPicture.LoadFromFile");
    std::string caught;
    try {
        throw original;
    } catch (const DecodeException& e) {
        caught = e.GetMessageText();
    }
    EXPECT_EQ(caught, "CPicture.LoadFromFile");
    DecodeException copy(original);
    EXPECT_STREQ(copy.GetMessageText(), original.GetMessageText());
}

TEST(Exception, EachKindNeedsItsOwnHandler) {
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
    EXPECT_EQ(kindOf(ApplyResourceException("CPicture.GetBmpData")), "base:CPicture.GetBmpData");
}

}  // namespace
