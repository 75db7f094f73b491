#pragma once
// Compares a picture of the UI with a small expected PNG, within a tolerance.
// Kept for the few screens where a picture shows a fault better than the dump.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/wireframe/WireframeRenderer.h"

namespace pictures {

// Passes when the sizes match and at most `maxDifferentFraction` of the pixels
// differ by more than `channelTolerance` in a channel. With the environment
// variable BRACKWEN_UPDATE_PICTURES set, a missing expected file is written
// from `actual` (then checked in after a look). On a mismatch the actual
// picture is written beside the expected one as NAME.actual.png.
inline ::testing::AssertionResult MatchesExpected(const engine::Picture& actual, const std::string& expectedPath,
                                                  int channelTolerance = 16, double maxDifferentFraction = 0.01) {
    if (!std::filesystem::exists(expectedPath) && std::getenv("BRACKWEN_UPDATE_PICTURES")) {
        std::string error;
        if (!engine::WireframeRenderer::WritePng(actual, expectedPath, &error)) return ::testing::AssertionFailure() << error;
        return ::testing::AssertionSuccess() << "written " << expectedPath;
    }
    std::string error;
    const auto expected = engine::WireframeRenderer::ReadPng(expectedPath, &error);
    if (!expected) return ::testing::AssertionFailure() << "no expected picture: " << error;
    auto keepActual = [&] {
        const std::string path = std::filesystem::path(expectedPath).replace_extension(".actual.png").string();
        engine::WireframeRenderer::WritePng(actual, path);
        return path;
    };
    if (expected->Width != actual.Width || expected->Height != actual.Height)
        return ::testing::AssertionFailure() << "size " << actual.Width << "x" << actual.Height << ", expected " << expected->Width
                                             << "x" << expected->Height << " (actual in " << keepActual() << ")";
    size_t different = 0;
    for (size_t i = 0; i < actual.Rgba.size(); i += 4)
        for (size_t c = 0; c < 4; ++c)
            if (std::abs(int(actual.Rgba[i + c]) - int(expected->Rgba[i + c])) > channelTolerance) {
                ++different;
                break;
            }
    const double fraction = double(different) / (double(actual.Width) * actual.Height);
    if (fraction > maxDifferentFraction)
        return ::testing::AssertionFailure() << different << " pixels differ (" << fraction * 100 << "%), actual in " << keepActual();
    return ::testing::AssertionSuccess();
}

} // namespace pictures
