/*
 * Checks the helpers behind the choice of an OpenGL pixel format: telling software renderers by
 * name, finding an extension in a space-separated list, and building the attribute list for a
 * multisampled format. Each test passes in plain strings or numbers and creates no window or GL
 * context. The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "host/pixel_format.h"

namespace {

TEST(PixelFormat, SoftwareRenderersAreTheOnesThatDrawOnTheProcessor) {
    struct Case {
        const char* Renderer;
        bool Software;
    };
    // The llvmpipe row carries version details after the name, so equality with the bare name
    // cannot be the rule there.
    const Case cases[] = {
        {"GDI Generic", true},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI Intel(R) HD Graphics 620 (KBL GT2)", false},
        {"Software Rasterizer", true},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"AMD Radeon(TM) Graphics", false},
        {"Intel(R) UHD Graphics 630", false},
        {"GDI Generic (something else)", false},  // only the exact name is Microsoft's
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isSoftwareRenderer(c.Renderer), c.Software) << c.Renderer;
}

TEST(PixelFormat, ExtensionsAreMatchedAsWholeNames) {
    const char* list = "WGL_ARB_extensions_string WGL_ARB_pixel_format_float WGL_ARB_multisample";
    EXPECT_TRUE(hasExtension(list, "WGL_ARB_multisample"));
    EXPECT_TRUE(hasExtension(list, "WGL_ARB_extensions_string"));
    EXPECT_FALSE(hasExtension(list, "WGL_ARB_pixel_format"));  // a longer name is not it
    // Present as text, but it starts inside a longer name.
    EXPECT_FALSE(hasExtension(list, "ARB_multisample"));
    // A plain substring search would find an empty name in every list.
    EXPECT_FALSE(hasExtension(list, ""));
    EXPECT_TRUE(hasExtension("WGL_ARB_pixel_format WGL_ARB_pixel_format_float", "WGL_ARB_pixel_format"));
    EXPECT_FALSE(hasExtension("", "WGL_ARB_multisample"));
}

TEST(PixelFormat, MultisampledAttributesArePairsEndingInZero) {
    const auto attributes = multisampledFormatAttributes(kSmoothEdgeSamples);
    EXPECT_EQ(attributes.back(), 0);
    // Every name appears once, and the sample count is the one asked for.
    constexpr int kSamples = 0x2042, kSampleBuffers = 0x2041, kStencilBits = 0x2023;
    // Stops before the closing zero: with two pairs and the zero, i takes 0 and 2. A missing name
    // gives -1, and a repeated one fails the count.
    auto valueOf = [&](int name) {
        int found = -1, count = 0;
        for (size_t i = 0; i + 1 < attributes.size(); i += 2)
            if (attributes[i] == name) found = attributes[i + 1], ++count;
        EXPECT_EQ(count, 1) << std::hex << name;
        return found;
    };
    EXPECT_EQ(valueOf(kSamples), kSmoothEdgeSamples);
    EXPECT_EQ(valueOf(kSampleBuffers), 1);
    EXPECT_EQ(valueOf(kStencilBits), 8);
}

}  // namespace
