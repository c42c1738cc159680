/*
 * Compiles a catalog source directory into scrambled text, picture and fallback data.
 * compileTree() parses and resolves the source, the pictures are then drawn into one byte run, and
 * writeText() lays out the text last, because it needs the offset and length of each picture. The
 * same two helpers run again on the builtin subdirectory, without items or pictures. The first
 * error ends the work and is returned.
 */
#include "catalogfile/CatalogFiles.h"

#include "catalog/CatalogFormat.h"
#include "catalogfile/CatalogTextWriter.h"
#include "catalogfile/PictureGenerator.h"
#include "catalogfile/TreeCompiler.h"
#include "catalogfile/TreeSourceParser.h"

#include <limits>

namespace kv::build {

namespace {

std::optional<BuildError> compileTree(const std::filesystem::path& dir,
                                      const std::vector<GeneratedItem>& items, bool pictures,
                                      const PictureMap& map, CatalogTree& tree,
                                      CompiledTree& compiled) {
    if (auto error = parseTreeDirectory(dir, tree))
        return error;
    // Only the main catalog, compiled with pictures, must have a stamp; the built-in one may leave
    // it out.
    if (!tree.stamp && pictures)
        return BuildError{dir.string(), 0, "no \"stamp:\" line: the catalog needs its stamp"};
    if (auto error = TreeCompiler(tree, items, &map).compile(compiled, pictures))
        return error;
    return std::nullopt;
}

std::optional<BuildError> writeText(const std::filesystem::path& dir, const CompiledTree& compiled,
                                    std::vector<uint8_t>& text) {
    std::string message;
    auto bytes = writeCatalogText(compiled.catalog, message);
    if (!bytes)
        return BuildError{dir.string(), 0, message};
    text = std::move(*bytes);
    catalog::scrambleBytes(text);
    return std::nullopt;
}

} // namespace

std::optional<BuildError> compileCatalogFiles(const std::filesystem::path& treeDir,
                                              const std::vector<GeneratedItem>& items,
                                              CatalogFiles& out, const PictureMap& pictures) {
    CompiledTreeSource unused;
    return compileCatalogFiles(treeDir, items, out, unused, pictures);
}

std::optional<BuildError> compileCatalogFiles(const std::filesystem::path& treeDir,
                                              const std::vector<GeneratedItem>& items,
                                              CatalogFiles& out, CompiledTreeSource& keep,
                                              const PictureMap& pictures) {
    out = CatalogFiles{};
    keep = CompiledTreeSource{};
    // A reference into keep, so the picture spans filled in below reach the caller too.
    CompiledTree& compiled = keep.compiled;
    if (auto error = compileTree(treeDir, items, true, pictures, keep.tree, compiled))
        return error;

    PictureGenerator generator;
    std::vector<uint8_t>& images = out.images;
    for (size_t k = 0; k < compiled.pictures.size(); ++k) {
        const TreePicture& picture = compiled.pictures[k];
        std::string message;
        auto jpeg = generator.draw(picture, message);
        if (!jpeg)
            return BuildError{picture.at.file, picture.at.line, message};
        // Offsets and lengths are stored as int32_t, so the total is checked before the casts
        // below could overflow.
        if (images.size() + jpeg->size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
            return BuildError{picture.at.file, picture.at.line, "the picture file passes 2 GB"};
        // The offset is the size before this picture is appended: JPEGs of 100 and 50 bytes get
        // {0, 100} and {100, 50}. The slot is assigned by index, so catalog.pictures must already
        // be as long as compiled.pictures.
        compiled.catalog.pictures[k] = {static_cast<int32_t>(images.size()),
                                        static_cast<int32_t>(jpeg->size())};
        images.insert(images.end(), jpeg->begin(), jpeg->end());
    }
    // Scrambled once after the loop, over the whole run rather than picture by picture.
    catalog::scrambleBytes(images);
    if (auto error = writeText(treeDir, compiled, out.text))
        return error;
    out.stamp = compiled.catalog.stamp;
    out.entryCount = static_cast<uint32_t>(compiled.catalog.entries.size());
    out.pictureCount = static_cast<uint32_t>(compiled.pictures.size());

    // The built-in catalog stands in when the file is missing: no items, no
    // pictures.
    CatalogTree builtInTree;
    CompiledTree builtIn;
    const auto builtInDir = treeDir / "builtin";
    if (auto error = compileTree(builtInDir, {}, false, pictures, builtInTree, builtIn))
        return error;
    if (auto error = writeText(builtInDir, builtIn, out.builtIn))
        return error;
    return std::nullopt;
}

} // namespace kv::build
