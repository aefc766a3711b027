/*
 * Checks IsSoftwareRasterizer against a table of renderer strings, one test instance per row.
 * Names of CPU rasterizers must give true; GPU names and the empty string must give false.
 */
#include "internal/SceneGraphBackend.h"

#include <gtest/gtest.h>

namespace {

struct RendererCase {
    const char* renderer;
    bool onTheCpu;
    // GoogleTest finds this overload by argument-dependent lookup, so a parameter is shown as its
    // renderer string and not as a dump of the struct's bytes.
    friend void PrintTo(const RendererCase& c, std::ostream* out) { *out << c.renderer; }
};

class SceneGraphBackend : public testing::TestWithParam<RendererCase> {};

TEST_P(SceneGraphBackend, IsSoftwareRasterizer_RendererString_NamesTheCpuOnes) {
    EXPECT_EQ(IsSoftwareRasterizer(GetParam().renderer), GetParam().onTheCpu)
        << GetParam().renderer;
}

INSTANTIATE_TEST_SUITE_P(
    Renderers, SceneGraphBackend,
    testing::Values(RendererCase{"llvmpipe (LLVM 15.0.7, 256 bits)", true},
                    RendererCase{"softpipe", true}, RendererCase{"Google SwiftShader", true},
                    RendererCase{"Microsoft Basic Render Driver Software Rasterizer", true},
                    RendererCase{"Mali-G52", false}, RendererCase{"Adreno (TM) 618", false},
                    RendererCase{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                    RendererCase{"", false}));

} // namespace
