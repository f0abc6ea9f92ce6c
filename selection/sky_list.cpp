#include "selection/sky_list.h"

#include <algorithm>
#include <utility>

#include "selection/near_field.h"
#include "selection/typed_near.h"

namespace mpcorb {

Reading<SkyListRequest> ReadSkyList(std::shared_ptr<CatalogueSky> sky, const SkyListQuery& query) {
  const auto fail = [](std::string message) {
    return Reading<SkyListRequest>{std::nullopt, std::move(message)};
  };
  Reading<std::vector<std::string>> words = NearInDegrees(query.words);
  if (!words.value) return fail(std::move(words.error));
  SkyListRequest request;
  std::optional<NearPlace> near;
  // dark:ALT and near:RA,DEC,RADIUS stand for ranges of the fields they bring.
  for (std::string& word : *words.value) {
    Reading<std::string> dark = DarkAsRange(word);
    if (!dark.error.empty()) return fail(std::move(dark.error));
    Reading<NearCondition> place = ReadNear(word);
    if (!place.error.empty()) return fail(std::move(place.error));
    if (place.value) {
      if (near) return fail("one near: a list");
      near = place.value->place;
      word = place.value->range;
    } else if (dark.value) {
      request.dark = true;
      word = std::move(*dark.value);
    }
  }
  if (request.dark && !query.site) return fail("dark:ALT needs a site");
  request.near = near.has_value();
  CatalogueSky& swept = *sky;
  auto set = std::make_shared<SkyFieldSet>(
      SkyFieldSet{std::move(sky), FieldsAt(swept, query.time, query.site, near)});
  const FieldRegistry& fields = set->fields.fields;
  Reading<std::vector<Condition>> conditions = ReadConditions(*words.value, fields);
  if (!conditions.value) return fail(std::move(conditions.error));
  request.conditions = std::move(*conditions.value);
  if (!query.sortField.empty()) request.order = {fields.Find(query.sortField), query.descending};
  const auto ofSky = [](const ObjectField* field) {
    return field != nullptr && IsSkyField(*field);
  };
  request.usesSky = ofSky(request.order.field) ||
                    std::any_of(request.conditions.begin(), request.conditions.end(),
                                [&](const Condition& c) { return ofSky(c.field); });
  if (request.usesSky && !set->fields.reason.empty()) return fail(set->fields.reason);
  request.fields = std::move(set);
  return {std::move(request), {}};
}

}  // namespace mpcorb
