/*
 * Feeds raw header lines to the response parser and checks the status, the kept fields and the
 * status text.
 */
#include "engine/net/HttpResponseHead.h"

#include <gtest/gtest.h>

using Engine::HttpResponseHead;

TEST(HttpResponseHead, ReadsTheLastResponseAndSkipsMalformedLines) {
    HttpResponseHead head;
    for (const char* line : {"HTTP/1.1 302 Found\r\n", "Location: /next\r\n", "\r\n", "HTTP/1.1 404 Not Here\r\n",
                             "Content-Type:  text/plain \r\n", "no colon here\r\n", ": empty name\r\n",
                             "Bad Name: x\r\n", "HTTP/1.1 99x nope\r\n", "\r\n"}) {
        head.Feed(line);
    }
    // The second status line discards the 302 and its Location; the malformed "99x" line must not
    // replace the 404.
    EXPECT_EQ(head.StatusCode(), 404);
    EXPECT_EQ(head.Reason(), "Not Here");
    ASSERT_EQ(head.Fields().size(), 1u);
    EXPECT_EQ(head.Field("CONTENT-TYPE").value_or(""), "text/plain");
    EXPECT_FALSE(head.Field("Location"));
}

TEST(HttpResponseHead, StatusText) {
    EXPECT_EQ(HttpResponseHead::StatusText(404, ""), "HTTP/1.1 404 Not Found");
    EXPECT_EQ(HttpResponseHead::StatusText(500, "Oops"), "HTTP/1.1 500 Oops");
    // An unknown code without a reason ends after the number.
    EXPECT_EQ(HttpResponseHead::StatusText(599, ""), "HTTP/1.1 599");
}
