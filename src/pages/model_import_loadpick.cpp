// The model import's picks through the environment's force-picking tool and the exchange
// library's cut functions.
#include <vector>

#include "pages/model_import.h"
#include "qellib/loadpick.h"
#include "qellib/qelexputil.h"

namespace {

class LoadPickSource final : public ModelPickSource {
public:
    int pick(int cuts, const char* const* names) override {
        free_transforms();
        return loadpick_import_cuts(1000, 28735, 0, 1, cuts, names);
    }
    bool has_cut(int cut) override { return loadpick_cut_object(cut) != nullptr; }
    bool geometry(int cuts, Geometry* out) override {
        QxpCutRelation relation{};
        if (!qxp_relate_cuts(loadpick_cut_object(0), loadpick_cut_object(1), &relation))
            return false;
        const QxpObject* objects[3] = {loadpick_cut_object(0), loadpick_cut_object(1),
                                       cuts > 2 ? loadpick_cut_object(2) : nullptr};
        const int selectors[3] = {1, 0, 0};
        free_transforms();
        if (!qxp_build_cut_transforms(&relation, objects, selectors, cuts, &transforms_) ||
            !transforms_ || transforms_->count < cuts)
            return false;
        // The common normal of both axes: how far the rafter's axis passes the collar beam's.
        out->out_of_plane = relation.v[31];
        out->collar_angle = relation.v[32];
        for (int k = 0; k < cuts && k < 3; ++k)
            out->axis_rotation[k] = transforms_->transforms[k].angles[1];
        // The upper cut is turned against the lower rafter's frame: its axis angle is the kink.
        out->kink = cuts > 2 ? transforms_->transforms[2].angles[0] : 0.0;
        return true;
    }
    bool section(int cut, Section* out) override {
        QxpCutData data{};
        if (!qxp_cut_data(loadpick_cut_object(cut), &data)) return false;
        out->width = data.doubles[0];
        out->height = data.doubles[1];
        out->grade_code = data.ints[3];
        out->kind_code = data.ints[4];
        return true;
    }
    int result_count(int cut) override { return loadpick_cut_result_count(cut); }
    bool result(int index, int cuts, Result* out) override {
        const int per_result = loadpick_values_per_result();
        if (cuts > LOADPICK_MAX_CUTS || per_result < 6 * cuts) return false;
        std::vector<float> values(static_cast<std::size_t>(per_result));
        if (!loadpick_result_values(index, values.data())) return false;
        if (!transforms_) return false;
        std::vector<QxpForceRecord> records(static_cast<std::size_t>(transforms_->count));
        for (int k = 0; k < transforms_->count && k < cuts; ++k) {
            auto& r = records[static_cast<std::size_t>(k)];
            for (int j = 0; j < 3; ++j) {
                r.force[j] = values[static_cast<std::size_t>(6 * k + j)];
                r.moment[j] = values[static_cast<std::size_t>(6 * k + 3 + j)];
            }
        }
        qxp_transform_forces(transforms_, records.data(), records.data());
        out->components.clear();
        for (int k = 0; k < cuts && k < transforms_->count; ++k) {
            const auto& r = records[static_cast<std::size_t>(k)];
            out->components.insert(out->components.end(), {r.force[0], r.force[1], r.force[2],
                                                           r.moment[0], r.moment[1], r.moment[2]});
        }
        out->flags = loadpick_result_flags(index);
        out->kmod = loadpick_result_kmod(index);
        out->comment = loadpick_result_comment(index);
        return true;
    }
    void reset() override {
        free_transforms();
        loadpick_reset();
    }
    ~LoadPickSource() override { free_transforms(); }

private:
    void free_transforms() {
        if (transforms_) qxp_transform_array_free(&transforms_);
        transforms_ = nullptr;
    }
    QxpTransformArray* transforms_ = nullptr;
};

// Source installed in place of the picking tool (tests); null: the tool.
ModelPickSource* g_source = nullptr;

} // namespace

ModelPickSource& model_pick_source() {
    static LoadPickSource tool;
    return g_source ? *g_source : tool;
}

void set_model_pick_source(ModelPickSource* source) {
    g_source = source;
}
