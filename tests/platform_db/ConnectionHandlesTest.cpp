/*
 * Checks that registering connections yields a distinct handle for each, that registering one
 * again returns its existing handle, and that lookup gives back the pointer only while its handle
 * is registered and null otherwise.
 */
#include "SqliteConnection.h"

#include "db/Connection.h"

#include <gtest/gtest.h>

using db::ConnectionHandles;

TEST(ConnectionHandles, OnlyRegisteredHandlesAreFound)
{
    SqliteConnection a;
    SqliteConnection b;
    const auto ha = ConnectionHandles::registerConnection(&a);
    const auto hb = ConnectionHandles::registerConnection(&b);
    EXPECT_NE(ha, hb);
    EXPECT_EQ(ConnectionHandles::registerConnection(&a), ha); // once registered, one handle
    EXPECT_EQ(ConnectionHandles::lookup(ha), &a);
    EXPECT_EQ(ConnectionHandles::lookup(hb), &b);
    // an address is not a handle
    EXPECT_EQ(ConnectionHandles::lookup(reinterpret_cast<ConnectionHandles::Handle>(&a)), nullptr);
    EXPECT_EQ(ConnectionHandles::lookup(0), nullptr);
    // Releasing one handle must not disturb the other, so hb is looked up again below.
    ConnectionHandles::release(ha);
    EXPECT_EQ(ConnectionHandles::lookup(ha), nullptr);
    EXPECT_EQ(ConnectionHandles::lookup(hb), &b);
    ConnectionHandles::release(hb);
    EXPECT_THROW(ConnectionHandles::registerConnection(nullptr), rtl::Exception);
}
