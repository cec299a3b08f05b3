#include "assetgen/art_renders.h"

#include "assetgen/cover_scene.h"
#include "assetgen/house_style.h"
#include "assetgen/povray.h"
#include "assetgen/ships.h"
#include "assetgen/terrain.h"
#include "base/field_size.h"
#include "game/background_atlas.h"

RenderedArt::~RenderedArt() {
    for (cairo_surface_t* ship : ships) cairo_surface_destroy(ship);
    if (ground != nullptr) cairo_surface_destroy(ground);
    if (cover != nullptr) cairo_surface_destroy(cover);
}

void RenderArt(const std::string& workFolder, RenderedArt& art) {
    const Terrain& terrain = GameTerrain();
    std::vector<SceneJob> jobs;
    // The two large renders first, so that the ships fill the cores while they finish.
    SceneJob ground;
    ground.name = "ground";
    ground.scene =
        HouseStyle() + TopDownCamera(0, kGroundWidth, 0, kGroundPeriod) + TerrainObjects(terrain);
    ground.width = 2 * kGroundWidth;
    ground.height = 2 * kGroundPeriod;
    ground.alpha = false;
    ground.files = TerrainFiles(terrain);
    jobs.push_back(ground);
    SceneJob cover;
    cover.name = "cover";
    cover.scene = CoverScene();
    // The cover as the player sees it (the field's width, a layer's height), at twice that for
    // the 2x sheet.
    cover.width = 2 * kFieldWidth;
    cover.height = 2 * static_cast<int>(BackgroundAtlas::kLayerPeriod);
    cover.alpha = false;
    // It reads the ground's files too: RenderScenes writes them, with the ground's job, before
    // any render starts.
    jobs.push_back(cover);
    for (const ShipModel& ship : ShipModels()) {
        SceneJob job;
        job.name = ship.name;
        job.scene = ShipScene(ship);
        job.width = static_cast<int>(2 * (ship.cell.right - ship.cell.left));
        job.height = static_cast<int>(2 * (ship.cell.bottom - ship.cell.top));
        jobs.push_back(job);
    }
    const std::vector<cairo_surface_t*> images = RenderScenes(jobs, workFolder);
    art.ground = images[0];
    art.cover = images[1];
    art.ships.assign(images.begin() + 2, images.end());
}

cairo_surface_t* AtScale(cairo_surface_t* render2x, int scale) {
    return scale == 2 ? cairo_surface_reference(render2x) : HalveSurface(render2x);
}
