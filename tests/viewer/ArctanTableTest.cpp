/*
 * Checks the arctangent table that the renderers share: its exact values, how a ratio is turned
 * into an entry and a sign, how long the table lives, and how the process ends when its memory
 * cannot be had. The table is reached through static functions of CRenderer and exists while at
 * least one renderer does, so the tests that read it first build a renderer. The lifetime test
 * starts from a user count of zero, so no other test may leave a renderer alive.
 */
#include "platform/ui/ModalServices.h"
#include "viewer/ArctanTable.h"
#include "viewer/CCylinderRenderer.h"
#include "viewer/CFlatRenderer.h"
#include "viewer/CSphereRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// The entries as the table is defined: the argument accumulated by repeated addition.
std::vector<float> ExpectedTable() {
    // Steps of 0.00001 from 0 to 1 with both ends included make 100001 entries.
    std::vector<float> table(100001);
    double x = 0.0;
    for (float& entry : table) {
        entry = static_cast<float>(std::atan(x));
        // The sum carries its rounding error from entry to entry. Computing k * 0.00001 instead
        // could differ in the last bit, and the test compares the floats exactly.
        x += 0.00001;
    }
    return table;
}

TEST(ArctanTable, EntriesAreTheAccumulatedArctangents) {
    CSphereRenderer renderer;
    const float* table = CRenderer::ArctanTable();
    ASSERT_NE(table, nullptr);
    const std::vector<float> expected = ExpectedTable();
    for (int k = 0; k <= 100000; ++k)
        ASSERT_EQ(table[k], expected[static_cast<std::size_t>(k)]) << "entry " << k;
    EXPECT_EQ(table[0], 0.0f);
    EXPECT_EQ(table[100000], static_cast<float>(M_PI / 4));
}

// One ratio with the entry and the rule it must use. For -3 the reciprocal's size is 0.33333, so
// entry 33333 is taken, and rule 4 gives -1.5708 + 0.3217 = -1.2490, the arctangent of -3.
struct LookupCase {
    const char* name;
    float ratio;
    int index;  // table entry used
    int rule;   // 1 direct, 2 reciprocal, 3 negated, 4 negated reciprocal
};

class ArctanLookupRules : public ::testing::TestWithParam<LookupCase> {};

TEST_P(ArctanLookupRules, UseTheirEntry) {
    CCylinderRenderer renderer;
    const float* table = CRenderer::ArctanTable();
    const LookupCase& c = GetParam();
    const float entry = table[c.index];
    float expected = 0.0f;
    switch (c.rule) {
        case 1:
            expected = entry;
            break;
        case 2:
            // For a positive ratio r, atan(r) is pi/2 - atan(1/r), which keeps the index within
            // the table when r is above 1.
            expected = 1.5707964f - entry;
            break;
        case 3:
            expected = -entry;
            break;
        case 4:
            expected = -1.5707964f + entry;
            break;
    }
    EXPECT_EQ(viewer_detail::ArctanLookup(table, c.ratio), expected);
}

// The edges matter here: 1 and -1 still use the last entry directly, while an infinite ratio has
// the reciprocal 0, so entry 0 yields plus or minus pi/2.
INSTANTIATE_TEST_SUITE_P(Rules, ArctanLookupRules,
                         ::testing::Values(LookupCase{"zero", 0.0f, 0, 1},
                                           LookupCase{"one", 1.0f, 100000, 1},
                                           LookupCase{"two", 2.0f, 50000, 2},
                                           LookupCase{"minus_half", -0.5f, 50000, 3},
                                           LookupCase{"minus_three", -3.0f, 33333, 4},
                                           LookupCase{"minus_one", -1.0f, 100000, 3},
                                           LookupCase{"plus_infinity", INFINITY, 0, 2},
                                           LookupCase{"minus_infinity", -INFINITY, 0, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ArctanTable, LivesAsLongAsAnyRenderer) {
    // The counts below are absolute, so a renderer left over from elsewhere would spoil them;
    // hence the hard stop.
    ASSERT_EQ(CRenderer::ArctanTableUsers(), 0);
    EXPECT_EQ(CRenderer::ArctanTable(), nullptr);
    auto first = std::make_unique<CSphereRenderer>();
    const float* table = CRenderer::ArctanTable();
    ASSERT_NE(table, nullptr);
    auto second = std::make_unique<CCylinderRenderer>();
    auto third = std::make_unique<CFlatRenderer>();
    EXPECT_EQ(CRenderer::ArctanTable(), table) << "not rebuilt";
    EXPECT_EQ(CRenderer::ArctanTableUsers(), 3);
    first.reset();
    second.reset();
    EXPECT_EQ(CRenderer::ArctanTable(), table) << "kept while one renderer lives";
    EXPECT_EQ(CRenderer::ArctanTableUsers(), 1);
    third.reset();
    EXPECT_EQ(CRenderer::ArctanTable(), nullptr);
    EXPECT_EQ(CRenderer::ArctanTableUsers(), 0);
    // A renderer built after the table was released must bring it back with the same values.
    CSphereRenderer again;
    ASSERT_NE(CRenderer::ArctanTable(), nullptr);
    EXPECT_EQ(CRenderer::ArctanTable()[50000], ExpectedTable()[50000]);
}

float* FailingAllocator(std::size_t) { return nullptr; }

// Writes each box to stderr, where the death test can see it from the dying child.
class PrintingModalServices final : public platform::ui::HeadlessModalServices {
public:
    int ShowMessageBox(platform::ui::WindowHandle, std::string_view text, std::string_view caption,
                       unsigned flags) override {
        // A string_view need not end in a null byte, so the length is passed with each text.
        std::fprintf(stderr, "box [%.*s] [%.*s] flags %#x\n", static_cast<int>(caption.size()),
                     caption.data(), static_cast<int>(text.size()), text.data(), flags);
        return platform::ui::kIdOk;
    }
};

TEST(ArctanTableDeathTest, FailedAllocationEndsTheProcessWithStatusOne) {
    // This style runs the test program anew for the child, so the replaced services and allocator
    // do not reach the other tests in the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            PrintingModalServices services;
            platform::ui::SetCurrentModalServices(&services);
            CRenderer::SetTableAllocatorForTesting(FailingAllocator);
            CSphereRenderer renderer;
        },
        ::testing::ExitedWithCode(1),
        "box \\[Out of Memory\\] \\[EM300: Out of Memory!\\] flags 0x2010");
}

}  // namespace
