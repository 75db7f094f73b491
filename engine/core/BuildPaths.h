#pragma once

// The folders this build reads its sample world and its own sources from. They
// are compiled into one source that the build writes (BuildPaths.cpp in the
// build folder) rather than spelled on every unit's command line, so that a unit
// compiles to the same object in any checkout and the compiler cache serves it
// from one checkout to the next.
namespace engine::buildpaths {
const char* SourceDir();          // the checkout
const char* SampleContentDir();   // content/sample
const char* SampleResourcesDir(); // content/sample/resources
const char* SampleScenarioDir();  // content/sample/scenarios
const char* SamplePackDir();      // the sample packs, built into the build folder
const char* SampleHostDir();      // the served copy of the packs, in the build folder
} // namespace engine::buildpaths

#define BRACKWEN_SOURCE_DIR (::engine::buildpaths::SourceDir())
#define BRACKWEN_SAMPLE_CONTENT_DIR (::engine::buildpaths::SampleContentDir())
#define BRACKWEN_SAMPLE_RESOURCES_DIR (::engine::buildpaths::SampleResourcesDir())
#define BRACKWEN_SAMPLE_SCENARIO_DIR (::engine::buildpaths::SampleScenarioDir())
#define BRACKWEN_SAMPLE_PACK_DIR (::engine::buildpaths::SamplePackDir())
#define BRACKWEN_SAMPLE_HOST_DIR (::engine::buildpaths::SampleHostDir())
