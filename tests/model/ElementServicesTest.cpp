/*
 * Checks that ScopedElementServices objects nest: each makes its services current and, when its
 * scope ends, puts back whatever was installed before it, down to none at all.
 */
#include "model/CElementServices.h"

#include "tests/model/support/FakeElementServices.h"

#include <gtest/gtest.h>

namespace {

using modeltest::FakeElementServices;

TEST(ElementServices, ScopedInstallationRestoresWhatWasInstalledBefore) {
    ASSERT_EQ(InstalledElementServices(), nullptr);
    FakeElementServices outer({{"\\a.jpg", "A", 2}});
    {
        ScopedElementServices installOuter(outer);
        EXPECT_EQ(CurrentElementServices().GetSceneName("\\a.jpg"), "A");
        FakeElementServices inner;
        {
            ScopedElementServices installInner(inner);
            EXPECT_EQ(&CurrentElementServices(), &inner);
            EXPECT_EQ(CurrentElementServices().GetFirstScenePath(), std::nullopt);
        }
        EXPECT_EQ(&CurrentElementServices(), &outer);
        EXPECT_EQ(CurrentElementServices().GetSceneKind("\\a.jpg"), 2);
    }
    EXPECT_EQ(InstalledElementServices(), nullptr);
}

TEST(ElementServicesDeathTest, AskingWithNoneInstalledIsAProgrammerError) {
    // With nothing installed, InstalledElementServices() gives null, while
    // CurrentElementServices() ends the process; the pattern must match its error output.
    ASSERT_EQ(InstalledElementServices(), nullptr);
    EXPECT_DEATH(CurrentElementServices(), "element services");
}

}  // namespace
