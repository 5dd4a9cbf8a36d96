/*
 * Feeds rt::parseRoom small JSON texts and checks the room it returns or the message it refuses
 * with. roomFile supplies a document that parses, a table row puts one bad value into its own
 * copy, and parseError runs the parser and hands back the message. The tables search for a
 * fragment, so a row may stop before the end of a message, while the nesting, count and syntax
 * tests compare the whole string. No game is started, so the refusals have to come from parsing
 * alone.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/runtime/room.hpp"

namespace {

using nlohmann::json;

// A small room in the file format, with one placed object; each case changes one thing.
json roomFile() {
    // The tables below reach into this text by position: /properties/2 must stay bgPicture, and
    // /layers/0/objects/0 must stay the block with id 4, which the messages name. 32 tiles of 32
    // px give the 1024 px that the view also spans.
    return json::parse(R"({"type": "map", "width": 32, "height": 24, "tilewidth": 32, "tileheight": 32,
        "properties": [{"name": "room", "type": "string", "value": "t"},
                       {"name": "view", "type": "string", "value": "0, 0, 1024, 768"},
                       {"name": "bgPicture", "type": "string", "value": "6"},
                       {"name": "gravity", "type": "string", "value": "0,10"}],
        "layers": [{"type": "objectgroup", "objects": [
            {"id": 4, "type": "block", "x": 200, "y": 180, "rotation": 90,
             "properties": [{"name": "xscale", "type": "float", "value": 1.5}]}]}]})");
}

// EXPECT_FALSE does not end the test, so a document that wrongly parses is printed and the
// caller's check still runs on whatever the error holds.
std::string parseError(const json& doc) {
    std::string error;
    EXPECT_FALSE(rt::parseRoom(doc.dump(), "r.json", error)) << doc.dump();
    return error;
}

TEST(RoomFile, ReadsTheTiledMap) {
    std::string error;
    auto r = rt::parseRoom(roomFile().dump(), "r.json", error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->name, "t");
    // The file counts tiles and the room counts pixels: 32 x 32 = 1024.
    EXPECT_EQ(r->width, 1024);
    EXPECT_EQ(r->bgPicture, 6);
    EXPECT_EQ(r->view.r, 1024);
    ASSERT_EQ(r->instances.size(), 1u);
    EXPECT_EQ(r->instances[0].id, 4);
    EXPECT_EQ(r->instances[0].rotation, 90);
    ASSERT_EQ(r->instances[0].properties.size(), 1u);
    EXPECT_EQ(r->instances[0].properties[0].second, 1.5);
}

// Every value reaches Box2D, an integer cast or the background tiling only when finite and sane.
TEST(RoomFile, OutOfBoundsValuesAreRefusedWithTheirName) {
    struct Case {
        const char* pointer;  // where in the file
        json value;
        const char* error;
    };
    // Some rows separate two checks on one value: a view of 1e12 fails the limit on its numbers,
    // while 100000 passes that and fails the limit on width. A tile width of 4096 is refused
    // through the product, 32 x 4096 = 131072 px. A bad id is reported without an object number,
    // since the id is what would name the object.
    const Case cases[] = {
        {"/layers/0/objects/0/x", 1e40, "r.json: object 4 'x' must be from -1000000 to 1000000"},
        {"/layers/0/objects/0/y", "12", "r.json: object 4 'y' must be a number"},
        {"/layers/0/objects/0/rotation", 1e308, "r.json: object 4 'rotation' must be from -3600 to 3600"},
        {"/layers/0/objects/0/id", 1e300, "r.json: an object's 'id' must be from 0 to 2147483647"},
        {"/layers/0/objects/0/id", 2.5, "r.json: an object's 'id' must be a whole number"},
        {"/layers/0/objects/0/properties/0/value", 1e300,
         "r.json: object 4: start value 'xscale' must be from"},
        {"/layers/0/objects/0/properties/0/value", json::array({1}),
         "start value 'xscale' must be a number, a text"},
        {"/layers/0/objects/0/visible", 1, "r.json: object 4 'visible' must be true or false"},
        {"/width", 1 << 20, "r.json: 'width' must be from 1 to 65536"},
        {"/tilewidth", 4096, "r.json: 'width' x 'tilewidth' must be at most 65536 pixels"},
        {"/height", 1.5, "r.json: 'height' must be a whole number"},
        {"/properties/1/value", "0,0,1e12,1e12", "room property 'view' needs \"x,y,w,h\", numbers within"},
        {"/properties/1/value", "0,0,100000,768",
         "room property 'view': the width and height must be from 1 to 8192"},
        {"/properties/1/value", "0,0,1024", "room property 'view' needs \"x,y,w,h\""},
        {"/properties/1/value", "0,0,inf,768", "room property 'view' needs \"x,y,w,h\""},
        {"/properties/2/value", "99999999999",
         "room property 'bgPicture' must be a background number from -1 to 9999"},
        {"/properties/2/value", "6x", "room property 'bgPicture' must be a background number"},
        {"/properties/3/value", "0,nan", "room property 'gravity' needs \"a,b\""},
        {"/properties/3/value", "0,1e300", "room property 'gravity' needs \"a,b\", numbers within +-1000"},
        {"/properties/0/value", 5, "room property 'room' must be a text"},
        {"/layers", json::object(), "r.json: 'layers' must be a list"},
        {"/layers/0/objects", 3, "r.json: a layer's 'objects' must be a list"},
    };
    for (const Case& c : cases) {
        json doc = roomFile();
        // Indexing by pointer creates a missing member, which the 'visible' row relies on. For the
        // same reason a mistyped path adds a stray value instead of failing here.
        doc[json::json_pointer(c.pointer)] = c.value;
        std::string error = parseError(doc);
        EXPECT_NE(error.find(c.error), std::string::npos) << c.pointer << ": " << error;
    }
}

TEST(RoomFile, RoomPropertiesAreBounded) {
    struct Case {
        const char* name;
        json value;
        const char* error;
    };
    const Case cases[] = {{"bgScale", 1e-9, "room property 'bgScale' must be from 0.5 to 16"},
                          {"mpp", 1e-300, "room property 'mpp' must be from 0.001 to 10"},
                          {"mpp", "0.1", "room property 'mpp' must be a number"},
                          {"speed", 1e300, "room property 'speed' must be from 1 to 240"},
                          {"speed", 30.5, "room property 'speed' must be a whole number"},
                          {"viewBorder", "1e300,2", "room property 'viewBorder' needs \"a,b\""},
                          {"bgFill", "yes", "room property 'bgFill' must be true or false"}};
    for (const Case& c : cases) {
        json doc = roomFile();
        // The base file has none of these properties, so the entry is appended. The two pairs
        // become one JSON object with a name and a value but no "type".
        doc["properties"].push_back({{"name", c.name}, {"value", c.value}});
        std::string error = parseError(doc);
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
}

TEST(RoomFile, NestingInAStartValueIsRefusedBeforeItIsBuilt) {
    std::string text = roomFile().dump();
    const std::string deep = std::string(200'000, '[') + std::string(200'000, ']');
    // The brackets go in as text, because a json value this deep would first have to be built and
    // dumped recursively. 1.5 occurs once in the dump, as the value of xscale, so find cannot hit
    // another number.
    text.replace(text.find("1.5"), 3, deep);
    std::string error;
    EXPECT_FALSE(rt::parseRoom(text, "r.json", error));
    EXPECT_EQ(error, "r.json: nested deeper than 32 levels");
}

TEST(RoomFile, ObjectCountIsCappedAcrossLayers) {
    json doc = roomFile();
    json object = doc["layers"][0]["objects"][0];
    doc["layers"][0]["objects"] = json::array();
    // The second layer is a copy of the first after its list was emptied, so both start with no
    // objects.
    doc["layers"].push_back(doc["layers"][0]);
    for (int i = 0; i < 500; ++i) doc["layers"][0]["objects"].push_back(object);
    for (int i = 0; i < 500; ++i) doc["layers"][1]["objects"].push_back(object);
    std::string error;
    // 500 + 500 is exactly the limit and still parses, although all the copies share id 4. One
    // more makes 1001.
    EXPECT_TRUE(rt::parseRoom(doc.dump(), "r.json", error)) << error;
    doc["layers"][1]["objects"].push_back(object);
    EXPECT_EQ(parseError(doc), "r.json: more than 1000 objects; split the room");
}

TEST(RoomFile, BrokenJsonSaysWhere) {
    std::string error;
    EXPECT_FALSE(rt::parseRoom("{\"type\": \"map\",\n \"width\": }", "r.json", error));
    // On the second line the space is column 1, "width" takes 2 to 8, the colon 9 and a space 10,
    // so the stray brace stands at 11.
    EXPECT_EQ(error, "r.json: not valid JSON at line 2, column 11");
}

}  // namespace
