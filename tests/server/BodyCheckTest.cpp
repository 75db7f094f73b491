#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/BodyCheck.h"

namespace {

// A body of `length` bytes of JSON text with one byte put at `at`.
std::string BodyWith(size_t length, size_t at, char byte) {
    std::string body(length, 'a');
    body[at] = byte;
    return body;
}

// Bodies are read in blocks: a control byte is found wherever it falls (the
// first byte, inside a block, at a block's edges, in the tail past the last
// whole block), named with its place, and the bytes JSON allows pass.
TEST(BodyCheckTest, AControlByteIsFoundWhereverItFallsAndNamed) {
    struct Case {
        size_t Length;
        size_t At;
        char Byte;
        bool Passes;
    };
    const std::vector<Case> cases = {
        {1, 0, '\0', false},    {15, 14, '\x01', false}, {16, 0, '\x1F', false},  {16, 15, '\x1B', false},
        {17, 16, '\x08', false}, {40, 31, '\0', false},  {40, 32, '\x0B', false}, {1000, 513, '\x0C', false},
        {1000, 999, '\x7', false}, {40, 20, '\t', true},  {40, 15, '\n', true},    {40, 16, '\r', true},
        {40, 3, ' ', true},     {40, 33, '\x7F', true},  {40, 17, '\x80', true},  {40, 18, '\xFF', true},
        {40, 19, '\xC3', true},
    };
    for (const Case& c : cases) {
        const std::string body = BodyWith(c.Length, c.At, c.Byte);
        std::string reason;
        const bool passes = server::CheckRequestText(body, &reason);
        EXPECT_EQ(passes, c.Passes) << "byte " << int(static_cast<unsigned char>(c.Byte)) << " at " << c.At << " of " << c.Length;
        if (!c.Passes) {
            EXPECT_EQ(reason, "the body holds the control byte " + std::to_string(static_cast<unsigned char>(c.Byte)) + " at " +
                                  std::to_string(c.At));
        }
    }
    // The first of several is the one named; an allowed byte in the same block changes nothing.
    std::string two = BodyWith(64, 40, '\x02');
    two[37] = '\n';
    two[50] = '\x03';
    std::string reason;
    EXPECT_FALSE(server::CheckRequestText(two, &reason));
    EXPECT_EQ(reason, "the body holds the control byte 2 at 40");
    EXPECT_TRUE(server::CheckRequestText("", nullptr));
    EXPECT_TRUE(server::CheckRequestText(R"({"stageId": 101002,
	"isNPC": false})" "\r\n",
                                         nullptr));
}

} // namespace
