// A session at a terminal.
#include "harness.h"

namespace {

TEST(Terminal, NumbersOverSeveralLines)
{
    if (on_windows)
        GTEST_SKIP() << "a Windows console is not a pseudo-terminal, and wine gives the program none to test";
    Terminal terminal;
    ASSERT_GT(terminal.pid, 0);
    EXPECT_EQ(read_until(terminal.master, "\r\n"), terminal_prompt);
    terminal.type("1.5 2\n");
    // The terminal echoes the typed keys itself, turning \n into \r\n.
    EXPECT_EQ(read_until(terminal.master, "\r\n"), "1.5 2\r\n");
    terminal.type("\n3.25\n");
    terminal.type("4\n");
    // The echoes, from the empty line's on, precede the sums, which come only after the fourth
    // number.
    EXPECT_EQ(terminal.rest(), "\r\n3.25\r\n4\r\n0\r\n1.5\r\n3.5\r\n6.75\r\n10.75\r\n");
    EXPECT_EQ(wait_for(terminal.pid, patience_ms), 0);
}

TEST(Terminal, EndOfInputAfterTwoNumbers)
{
    if (on_windows)
        GTEST_SKIP() << "a Windows console is not a pseudo-terminal, and wine gives the program none to test";
    Terminal terminal;
    ASSERT_GT(terminal.pid, 0);
    EXPECT_EQ(read_until(terminal.master, "\r\n"), terminal_prompt);
    terminal.type("1 2\n");
    EXPECT_EQ(read_until(terminal.master, "\r\n"), "1 2\r\n");
    // Ctrl-D at the start of a line ends the input without an echo; the two missing numbers leave
    // the sum at 1 + 2 = 3.
    terminal.type("\x04");
    EXPECT_EQ(terminal.rest(), "0\r\n1\r\n3\r\n3\r\n3\r\n");
    EXPECT_EQ(wait_for(terminal.pid, patience_ms), 0);
}

} // namespace
