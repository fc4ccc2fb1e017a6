// The centre server's address: the parts a station needs, at the limits of the port, and every
// way a password could slip into it refused.
#include <gtest/gtest.h>

#include "core/centre_uri.h"

namespace ardentix {
namespace {

TEST(CentreUri, ReadsTheParts) {
    struct Case {
        const char* text;
        const char* host;
        int port;
        const char* database;
        const char* user;
    };
    const Case cases[] = {
        {"postgresql://station@centre.example:5433/results", "centre.example", 5433, "results",
         "station"},
        {"  postgres://station@centre/results  ", "centre", 5432, "results", "station"},
        {"POSTGRESQL://st%40tion@10.0.0.7:1/r%20db", "10.0.0.7", 1, "r db", "st@tion"},
        {"postgresql://s@[::1]:65535/d", "::1", 65535, "d", "s"},
        {"postgresql://s@[fe80::2]/d?", "fe80::2", 5432, "d", "s"},
    };
    for (const Case& c : cases) {
        const CentreUri uri = ParseCentreUri(c.text);
        ASSERT_TRUE(uri.ok) << c.text << ": " << uri.error;
        EXPECT_EQ(uri.address.host, c.host) << c.text;
        EXPECT_EQ(uri.address.port, c.port) << c.text;
        EXPECT_EQ(uri.address.database, c.database) << c.text;
        EXPECT_EQ(uri.address.user, c.user) << c.text;
        EXPECT_TRUE(uri.address.options.empty()) << c.text;
    }
    EXPECT_EQ(CentreAddressText(ParseCentreUri(cases[3].text).address), "s@[::1]:65535/d");
    EXPECT_EQ(CentreAddressText(ParseCentreUri(cases[1].text).address),
              "station@centre:5432/results");

    const CentreUri withOptions =
        ParseCentreUri("postgresql://s@h/d?sslmode=require&&connect_timeout=3");
    ASSERT_TRUE(withOptions.ok) << withOptions.error;
    using Options = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(withOptions.address.options,
              (Options{{"sslmode", "require"}, {"connect_timeout", "3"}}));
}

TEST(CentreUri, RefusesWhatAStationCannotUse) {
    struct Case {
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {"", "Enter the centre server's address"},
        {"   ", "Enter the centre server's address"},
        {"mysql://s@h/d", "begins with postgresql://"},
        {"postgresql:/s@h/d", "begins with postgresql://"},
        {"postgresql://h/d", "names no user"},
        {"postgresql://@h/d", "names no user"},
        {"postgresql://s@/d", "names no server"},
        {"postgresql://s@:5432/d", "names no server"},
        {"postgresql://s@h1,h2/d", "more than one server"},
        {"postgresql://s@h:0/d", "from 1 to 65535"},
        {"postgresql://s@h:65536/d", "from 1 to 65535"},
        {"postgresql://s@h:/d", "from 1 to 65535"},
        {"postgresql://s@h:54x/d", "from 1 to 65535"},
        {"postgresql://s@h:-1/d", "from 1 to 65535"},
        {"postgresql://s@[::1/d", "closing"},
        {"postgresql://s@[::1]x/d", "text after"},
        {"postgresql://s@h", "names no database"},
        {"postgresql://s@h/", "names no database"},
        {"postgresql://s@h/?sslmode=require", "names no database"},
        {"postgresql://s@h/d%2", "garbled"},
        {"postgresql://s%zz@h/d", "garbled"},
        {"postgresql://s@h/d?sslmode=re quire", "cannot be used"},
        {"postgresql://s@h/d?options=-c%20x", "cannot be used"},
        {"postgresql://s@h/d?sslmode", "cannot be used"},
        {"postgresql://s@h/d?user=admin", "Give the user"},
        {"postgresql://s@h/d?port=1", "Give the port"},
    };
    for (const Case& c : cases) {
        const CentreUri uri = ParseCentreUri(c.text);
        EXPECT_FALSE(uri.ok) << c.text;
        EXPECT_NE(uri.error.find(c.says), std::string::npos) << c.text << ": " << uri.error;
    }
}

TEST(CentreUri, RefusesAPasswordWhereverItStands) {
    for (const char* text : {
             "postgresql://station:secret@centre/results",
             "postgresql://station:@centre/results",
             "postgresql://station:p%40ss@w@centre/results",
             "postgresql://station@centre/results?password=secret",
             "postgresql://station@centre/results?sslmode=require&PASSWORD=x",
             "postgresql://station@centre/results?pass%77ord=x",
         }) {
        const CentreUri uri = ParseCentreUri(text);
        EXPECT_FALSE(uri.ok) << text;
        EXPECT_NE(uri.error.find("holds a password"), std::string::npos) << text;
        EXPECT_NE(uri.error.find(".pgpass"), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace ardentix
