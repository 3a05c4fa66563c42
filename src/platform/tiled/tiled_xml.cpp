/*
 * Converts Tiled's XML maps, tilesets and templates into the JSON form of the same data, so that
 * later code handles one shape only. tiledXmlToJson picks a reader by the root element, and that
 * reader descends through layers, objects, tiles and properties, filling a json value passed down
 * by reference. One Reader goes along with the descent; a step that fails records its problem
 * there and returns false, which ends the whole conversion. Attributes that are absent mostly
 * leave their key out instead of writing a default. readTiledFile and parseTiledText sit on top
 * and choose between XML and JSON by file extension.
 */
#include "platform/tiled/tiled_xml.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <filesystem>

#include <pugixml.hpp>

#include "platform/base/checked_json.h"

namespace cs::tiled {
namespace {

using nlohmann::json;

// The first problem found while converting; later ones are dropped so the
// message names the first fault in the file.
struct Reader {
  static constexpr int kMaxDepth = 32;  // nested groups and class properties
  // Shared by readLayers and readProperties, so properties inside nested groups start from the
  // depth of those groups. It is not lowered again on failure, which does no harm because the
  // conversion stops there.
  int depth = 0;
  std::string problem;
  // Returns false so that a caller can record the problem and leave in one statement.
  bool fail(const std::string& what) {
    if (problem.empty()) problem = what;
    return false;
  }
};

// Names an element for a message by its tag plus its id and name where present, so the user can
// find it in the editor.
std::string where(const pugi::xml_node& node) {
  std::string at = "<" + std::string(node.name());
  if (auto id = node.attribute("id")) at += " id=\"" + std::string(id.value()) + "\"";
  if (auto name = node.attribute("name")) at += " name=\"" + std::string(name.value()) + "\"";
  return at + ">";
}

// A whole number attribute, kept as a number; nullopt when absent.
bool readInteger(Reader& r, const pugi::xml_node& node, const char* attr, json& out, const char* key,
                 bool unsignedValue = false) {
  // An absent attribute counts as success and leaves out without the key; callers that require the
  // value must check for it afterwards.
  const pugi::xml_attribute a = node.attribute(attr);
  if (!a) return true;
  const char* text = a.value();
  char* end = nullptr;
  // strtoull and strtoll set errno on overflow but don't clear it on success, so an old ERANGE
  // would reject a good number.
  errno = 0;
  if (unsignedValue) {
    const unsigned long long v = std::strtoull(text, &end, 10);
    // strtoull accepts "-1" and wraps it round, hence the test for the sign. "4294967295" passes,
    // "4294967296" does not, and an empty text fails because end stays at text.
    if (*text == '-' || end == text || *end != '\0' || errno == ERANGE || v > 0xFFFFFFFFull)
      return r.fail(where(node) + ": \"" + attr + "\" must be a whole number, not \"" + text + "\"");
    out[key] = static_cast<uint64_t>(v);
  } else {
    const long long v = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || errno == ERANGE)
      return r.fail(where(node) + ": \"" + attr + "\" must be a whole number, not \"" + text + "\"");
    out[key] = static_cast<int64_t>(v);
  }
  return true;
}

bool readNumber(Reader& r, const pugi::xml_node& node, const char* attr, json& out, const char* key) {
  const pugi::xml_attribute a = node.attribute(attr);
  if (!a) return true;
  const char* text = a.value();
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  // The whole text has to be used up, so "12px" is refused instead of being read as 12.
  if (end == text || *end != '\0')
    return r.fail(where(node) + ": \"" + attr + "\" must be a number, not \"" + text + "\"");
  out[key] = v;
  return true;
}

void readString(const pugi::xml_node& node, const char* attr, json& out, const char* key) {
  if (const pugi::xml_attribute a = node.attribute(attr)) out[key] = a.value();
}

void readBool(const pugi::xml_node& node, const char* attr, json& out, const char* key) {
  // as_bool() looks at the first character only: "1" and "true" give true, "0" and "false" give
  // false.
  if (const pugi::xml_attribute a = node.attribute(attr)) out[key] = a.as_bool();
}

// Declared ahead because readProperty calls it for class values while it calls readProperty for
// each member.
bool readProperties(Reader& r, const pugi::xml_node& owner, json& out);

// One property in Tiled's JSON form: {name, type, value}.
bool readProperty(Reader& r, const pugi::xml_node& node, json& out) {
  // Tiled leaves out the type of a string property.
  const std::string type = node.attribute("type") ? node.attribute("type").value() : "string";
  json prop = {{"name", node.attribute("name").value()}, {"type", type}};
  readString(node, "propertytype", prop, "propertytype");
  // Multi-line strings are kept as the element's text instead of "value".
  const std::string text = node.attribute("value") ? node.attribute("value").value() : node.text().get();
  if (type == "int" || type == "object") {
    // readInteger writes to a key, so the number goes through a small object. It must start as an
    // object, since value() throws on null, which is what would remain if the attribute were
    // absent; that case yields 0.
    json v = json::object();
    if (!readInteger(r, node, "value", v, "v")) return false;
    prop["value"] = v.value("v", json(0));
  } else if (type == "float") {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0') return r.fail(where(node) + ": \"" + text + "\" is not a number");
    prop["value"] = v;
  } else if (type == "bool") {
    if (text != "true" && text != "false") return r.fail(where(node) + ": a bool must be true or false");
    prop["value"] = text == "true";
  } else if (type == "class") {
    // Members are first read as an ordinary property list, then folded into one object from name
    // to value, which drops their types. An int member "hp" of 5 becomes "hp": 5, and of two
    // members with the same name the later one stays.
    json members = json::array();
    if (!readProperties(r, node, members)) return false;
    json value = json::object();
    for (const json& m : members) value[m["name"].get<std::string>()] = m["value"];
    prop["value"] = std::move(value);
  } else {
    prop["value"] = text;  // string, color, file
  }
  out.push_back(std::move(prop));
  return true;
}

bool readProperties(Reader& r, const pugi::xml_node& owner, json& out) {
  // Bounds the recursion through class properties, which would otherwise go as deep as the input
  // does. Calls that start at depth 0 to 32 pass; one that starts at 33 fails.
  if (r.depth > Reader::kMaxDepth) return r.fail(where(owner) + ": properties nested too deep");
  ++r.depth;
  // pugixml returns a null node for a missing child, and its children are an empty range, so an
  // owner without properties simply adds nothing.
  for (const pugi::xml_node& p : owner.child("properties").children("property"))
    if (!readProperty(r, p, out)) return false;
  --r.depth;
  return true;
}

bool addProperties(Reader& r, const pugi::xml_node& owner, json& out) {
  json props = json::array();
  if (!readProperties(r, owner, props)) return false;
  // The key is written only when there is at least one property, so an empty list looks the same
  // as none.
  if (!props.empty()) out["properties"] = std::move(props);
  return true;
}

void readImage(const pugi::xml_node& owner, json& out) {
  const pugi::xml_node image = owner.child("image");
  if (!image) return;
  readString(image, "source", out, "image");
  // The size is optional detail: a malformed width or height is recorded in this throwaway Reader,
  // leaves its key out and doesn't fail the conversion.
  Reader ignored;
  readInteger(ignored, image, "width", out, "imagewidth");
  readInteger(ignored, image, "height", out, "imageheight");
}

// Serves a map's entry, which may have just "firstgid" and "source", as well as the root of a
// tileset file and the tileset of a template. That is why no attribute of the tileset itself is
// required here.
bool readTileset(Reader& r, const pugi::xml_node& node, json& out) {
  if (!readInteger(r, node, "firstgid", out, "firstgid", true)) return false;
  readString(node, "source", out, "source");
  readString(node, "name", out, "name");
  readString(node, "class", out, "class");
  readString(node, "objectalignment", out, "objectalignment");
  for (const char* key : {"tilewidth", "tileheight", "spacing", "margin", "tilecount", "columns"})
    if (!readInteger(r, node, key, out, key)) return false;
  readImage(node, out);
  if (!addProperties(r, node, out)) return false;
  json tiles = json::array();
  for (const pugi::xml_node& t : node.children("tile")) {
    json tile;
    if (!readInteger(r, t, "id", tile, "id", true)) return false;
    // readInteger accepts a missing id, so it is caught here. tile may still be null at this
    // point, for which contains() returns false.
    if (!tile.contains("id")) return r.fail(where(t) + ": a tile needs an \"id\"");
    readString(t, "type", tile, "type");
    readString(t, "class", tile, "class");
    readImage(t, tile);
    if (!addProperties(r, t, tile)) return false;
    tiles.push_back(std::move(tile));
  }
  if (!tiles.empty()) out["tiles"] = std::move(tiles);
  return true;
}

// The cells of a <data> or <chunk>: CSV becomes a list of ids, Base64 stays
// text (with its encoding and compression beside it), <tile> children a list.
bool readCells(Reader& r, const pugi::xml_node& node, const std::string& encoding, json& out) {
  if (encoding == "base64") {
    // Left encoded; readTileLayer stores the encoding and compression on the layer for whoever
    // decodes it.
    out["data"] = node.text().get();
    return true;
  }
  json ids = json::array();
  if (encoding == "csv") {
    // Appends straight to the array inside ids, which saves the type check of push_back on each
    // cell of a large map. The reference must not be used once ids is moved from below.
    json::array_t& cells = ids.get_ref<json::array_t&>();
    const char* p = node.text().get();
    while (*p) {
      // A run of separators counts as one, so the comma and line break at the end of a row add no
      // cell: "1,2," followed by a new line and "3" gives three ids.
      while (*p && (*p == ',' || *p == ' ' || (*p >= '\t' && *p <= '\r') ||
                    (static_cast<unsigned char>(*p) >= 0x80 && std::isspace(static_cast<unsigned char>(*p)))))
        ++p;
      if (!*p) break;
      // What strtoull reads in base 10 (an optional '+', then digits), a
      // tile id only up to 32 bits.
      const char* digits = *p == '+' ? p + 1 : p;
      const char* end = digits;
      // The digit loop stops as soon as v passes 32 bits, so the 64-bit sum can't overflow however
      // long the number is. The largest step is 4294967295 * 10 + 9.
      uint64_t v = 0;
      while (*end >= '0' && *end <= '9' && v <= 0xFFFFFFFFull) v = v * 10 + static_cast<uint64_t>(*end++ - '0');
      // Also catches text after a number: "12x" stores 12, then the next round finds no digit at
      // "x" and fails. The message quotes at most 12 characters, so that it doesn't hold the rest
      // of the layer.
      if (end == digits || v > 0xFFFFFFFFull)
        return r.fail(where(node) + ": CSV tile data holds \"" + std::string(p, std::min<size_t>(12, std::strlen(p))) +
                      "\", not a tile id");
      cells.emplace_back(v);
      p = end;
    }
  } else if (encoding.empty()) {
    for (const pugi::xml_node& t : node.children("tile")) {
      json cell = json::object();
      if (!readInteger(r, t, "gid", cell, "gid", true)) return false;
      // A tile element without a gid is an empty cell and must still take its place, or the cells
      // after it would shift.
      ids.push_back(cell.value("gid", json(0)));
    }
  } else {
    return r.fail(where(node) + ": unknown tile data encoding \"" + encoding + "\" (csv or base64)");
  }
  out["data"] = std::move(ids);
  return true;
}

// Reads what the layer kinds have in common. Each kind sets its "type" itself before the call.
bool readLayerCommon(Reader& r, const pugi::xml_node& node, json& out) {
  if (!readInteger(r, node, "id", out, "id")) return false;
  readString(node, "name", out, "name");
  readString(node, "class", out, "class");
  for (const char* key : {"offsetx", "offsety", "opacity"})
    if (!readNumber(r, node, key, out, key)) return false;
  readBool(node, "visible", out, "visible");
  return addProperties(r, node, out);
}

bool readTileLayer(Reader& r, const pugi::xml_node& node, json& out) {
  out["type"] = "tilelayer";
  if (!readLayerCommon(r, node, out)) return false;
  for (const char* key : {"x", "y", "width", "height"})
    if (!readInteger(r, node, key, out, key)) return false;
  const pugi::xml_node data = node.child("data");
  if (!data) return r.fail(where(node) + ": a tile layer needs <data>");
  const std::string encoding = data.attribute("encoding").value();
  // Only Base64 is announced, since CSV and tile elements have already become a plain list by the
  // time the layer is used.
  if (encoding == "base64") out["encoding"] = "base64";
  readString(data, "compression", out, "compression");
  // Chunked layers have no cells directly under the data element. Their encoding is stated once
  // there and handed to readCells for each chunk.
  if (!data.child("chunk")) return readCells(r, data, encoding, out);
  json chunks = json::array();
  for (const pugi::xml_node& c : data.children("chunk")) {
    json chunk;
    for (const char* key : {"x", "y", "width", "height"})
      if (!readInteger(r, c, key, chunk, key)) return false;
    if (!readCells(r, c, encoding, chunk)) return false;
    chunks.push_back(std::move(chunk));
  }
  out["chunks"] = std::move(chunks);
  return true;
}

// Turns "0,0 16,8" into two x/y objects. The key comes from the element's own name, so one
// function serves polygon and polyline.
bool readPoints(Reader& r, const pugi::xml_node& node, json& out) {
  json points = json::array();
  const std::string text = node.attribute("points").value();
  const char* p = text.c_str();
  while (*p) {
    while (*p == ' ') ++p;
    if (!*p) break;
    char* end = nullptr;
    const double x = std::strtod(p, &end);
    // strtod stops at the comma, which must follow x directly; p then skips over it to y.
    if (end == p || *end != ',') return r.fail(where(node.parent()) + ": bad points \"" + text + "\"");
    p = end + 1;
    const double y = std::strtod(p, &end);
    if (end == p) return r.fail(where(node.parent()) + ": bad points \"" + text + "\"");
    p = end;
    points.push_back({{"x", x}, {"y", y}});
  }
  out[node.name()] = std::move(points);
  return true;
}

bool readObject(Reader& r, const pugi::xml_node& node, json& out) {
  if (!readInteger(r, node, "id", out, "id")) return false;
  // Read as unsigned because Tiled keeps flip flags in the top bits of a gid, so values up to the
  // full 32 bits are valid.
  if (!readInteger(r, node, "gid", out, "gid", true)) return false;
  readString(node, "name", out, "name");
  readString(node, "type", out, "type");
  readString(node, "class", out, "class");
  readString(node, "template", out, "template");
  for (const char* key : {"x", "y", "width", "height", "rotation"})
    if (!readNumber(r, node, key, out, key)) return false;
  readBool(node, "visible", out, "visible");
  // A point or ellipse is marked by an empty child element in XML, and by a true flag in JSON.
  if (node.child("point")) out["point"] = true;
  if (node.child("ellipse")) out["ellipse"] = true;
  for (const char* shape : {"polygon", "polyline"})
    if (const pugi::xml_node s = node.child(shape))
      if (!readPoints(r, s, out)) return false;
  if (const pugi::xml_node text = node.child("text")) out["text"] = {{"text", text.text().get()}};
  return addProperties(r, node, out);
}

bool readObjectLayer(Reader& r, const pugi::xml_node& node, json& out) {
  out["type"] = "objectgroup";
  if (!readLayerCommon(r, node, out)) return false;
  // Starts as an array so that a layer without objects yields an empty list and not null.
  json objects = json::array();
  for (const pugi::xml_node& o : node.children("object")) {
    json obj;
    if (!readObject(r, o, obj)) return false;
    objects.push_back(std::move(obj));
  }
  out["objects"] = std::move(objects);
  return true;
}

// Layers in document order; groups nest their own.
bool readLayers(Reader& r, const pugi::xml_node& owner, json& out) {
  // Uses the same limit and counter as readProperties, and stops deeply nested groups from
  // exhausting the stack.
  if (r.depth > Reader::kMaxDepth) return r.fail(where(owner) + ": groups nested too deep");
  ++r.depth;
  json layers = json::array();
  for (const pugi::xml_node& child : owner.children()) {
    const std::string kind = child.name();
    json layer;
    bool ok = true;
    if (kind == "layer") ok = readTileLayer(r, child, layer);
    else if (kind == "objectgroup") ok = readObjectLayer(r, child, layer);
    else if (kind == "imagelayer") {
      layer["type"] = "imagelayer";
      ok = readLayerCommon(r, child, layer);
    } else if (kind == "group") {
      layer["type"] = "group";
      // The group's own attributes come first, then the recursive call stores its children under
      // "layers" of the same object.
      ok = readLayerCommon(r, child, layer) && readLayers(r, child, layer);
    } else {
      // Other children of the map or group, such as tilesets and properties, are read elsewhere
      // and skipped here without an error.
      continue;
    }
    if (!ok) return false;
    layers.push_back(std::move(layer));
  }
  out["layers"] = std::move(layers);
  --r.depth;
  return true;
}

bool readMap(Reader& r, const pugi::xml_node& map, json& out) {
  out["type"] = "map";
  for (const char* key : {"version", "tiledversion", "orientation", "renderorder", "class"})
    readString(map, key, out, key);
  for (const char* key : {"width", "height", "tilewidth", "tileheight"})
    if (!readInteger(r, map, key, out, key)) return false;
  readBool(map, "infinite", out, "infinite");
  if (!addProperties(r, map, out)) return false;
  json tilesets = json::array();
  for (const pugi::xml_node& ts : map.children("tileset")) {
    json tileset;
    if (!readTileset(r, ts, tileset)) return false;
    tilesets.push_back(std::move(tileset));
  }
  // Written even when empty, unlike "properties".
  out["tilesets"] = std::move(tilesets);
  return readLayers(r, map, out);
}

bool readTemplate(Reader& r, const pugi::xml_node& root, json& out) {
  out["type"] = "template";
  // Optional: it is there to give meaning to a gid on the template's object, and a template
  // without a tile has no need of it.
  if (const pugi::xml_node ts = root.child("tileset")) {
    json tileset;
    if (!readTileset(r, ts, tileset)) return false;
    out["tileset"] = std::move(tileset);
  }
  const pugi::xml_node object = root.child("object");
  if (!object) return r.fail("a template needs an <object>");
  json obj;
  if (!readObject(r, object, obj)) return false;
  out["object"] = std::move(obj);
  return true;
}

}  // namespace

// The problem text leaves out the file name, which parseTiledText puts in front. problem is
// written only when nullopt is returned.
std::optional<nlohmann::json> tiledXmlToJson(const std::string& text, std::string& problem) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
  if (!parsed) {
    problem = "is not valid XML (" + std::string(parsed.description()) + " at byte " +
              std::to_string(parsed.offset) + ")";
    return std::nullopt;
  }
  Reader r;
  json out;
  const pugi::xml_node root = doc.document_element();
  const std::string kind = root.name();
  bool ok = false;
  if (kind == "map") ok = readMap(r, root, out);
  else if (kind == "tileset") ok = readTileset(r, root, out);
  else if (kind == "template") ok = readTemplate(r, root, out);
  else r.fail("is not a Tiled map, tileset or template (its root is <" + kind + ">)");
  if (!ok) {
    problem = r.problem;
    return std::nullopt;
  }
  return out;
}

// Both ways of failing give "path: problem", the prefix being added here for a failed read and in
// parseTiledText for a failed parse.
std::optional<nlohmann::json> readTiledFile(const std::string& path, std::string& error) {
  std::string text;
  if (!readRegularFile(path, text, error)) {
    error = path + ": " + error;
    return std::nullopt;
  }
  return parseTiledText(path, text, error);
}

// The path serves only to choose the parser and to label errors; the text has already been read,
// as readMapFile does through Assets.
std::optional<nlohmann::json> parseTiledText(const std::string& path, const std::string& text, std::string& error) {
  std::string problem;
  std::optional<json> j = isTiledXml(path) ? tiledXmlToJson(text, problem) : parseCheckedJson(text, problem);
  if (!j) error = path + ": " + problem;
  return j;
}

// Goes by the extension alone, with its dot and in lower case; other names are parsed as JSON.
bool isTiledXml(const std::string& fileName) {
  const std::string ext = std::filesystem::path(fileName).extension().string();
  return ext == ".tmx" || ext == ".tsx" || ext == ".tx";
}

// Covers both the XML and the JSON spelling of a map, but not tilesets or templates, so it can't
// stand in for isTiledXml when choosing a parser.
bool isTiledMap(const std::string& fileName) {
  const std::string ext = std::filesystem::path(fileName).extension().string();
  return ext == ".tmx" || ext == ".tmj";
}

}  // namespace cs::tiled
