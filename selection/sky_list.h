#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "motion/site.h"
#include "motion/utc_time.h"
#include "selection/catalogue_sky.h"
#include "selection/conditions.h"
#include "selection/sky_fields.h"

// A list as the Objects window asks for it: conditions on the records' own
// fields and on their places in the sky at a time, from a site or from the
// Earth's centre, near: (in degrees, or in hours and degrees) and dark:,
// sorted by a field named.
namespace mpcorb {

// The fields of one time and site, kept alive with the sky they read.
struct SkyFieldSet {
  std::shared_ptr<CatalogueSky> sky;
  FieldsWithSky fields;
};

struct SkyListQuery {
  std::vector<std::string> words;  // the line of conditions, cut into words
  UtcInstant time;
  std::optional<Site> site;
  std::string sortField;  // empty: catalogue order
  bool descending = false;
};

struct SkyListRequest {
  std::shared_ptr<const SkyFieldSet> fields;  // what `conditions` and `order` point into
  std::vector<Condition> conditions;
  SortOrder order;       // catalogue order where the field named is not one of `fields`
  bool usesSky = false;  // a condition or the order is on a field of the sky
  bool near = false;
  bool dark = false;
};

// The request of `query` over the catalogue of `sky`, or the message that
// names the first thing it cannot serve: a condition that cannot be read, a
// second near:, dark: without a site, a time outside the sweep's years where
// the list uses the sky.
Reading<SkyListRequest> ReadSkyList(std::shared_ptr<CatalogueSky> sky, const SkyListQuery& query);

}  // namespace mpcorb
