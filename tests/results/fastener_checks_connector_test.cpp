// Ring and disc connectors in both groups: the connector rule of the effective number and the
// bolt tension check with the spacing each group takes.
#include "fastener_checks_fixture.h"
#include "materials/design_standard.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

using namespace fastener_checks_test;

class ConnectorChecks : public FastenerCheckTest {
protected:
    // Side timbers 60 mm on members 100 mm, one row, two columns on either side, bolt M12 of
    // FK 4.6 (f_u 400 N/mm²); one test size of the connector from the fixture catalogue.
    void connectors(int type, double dc, double N) {
        set_catalogue_folder(TRN74_FIXTURES "/results/fasteners");
        ASSERT_EQ(type == RING_A1 ? read_ring_a1_catalogue() : read_disc_c1_catalogue(), 1);
        dowel_side_timbers(N, 0);
        ConnectionInput& in = g_state.input;
        in.fastener_type = type;
        in.fastener_d = dc;
        in.catalogue_record = 0;
        in.connector_bolt_index = 3; // M12
        in.bolt_steel_grade = 23;    // FK 4.6
        in.collar_height = in.rafter_height = 30;
        in.collar_columns[type] = 2;
        in.rows[type] = 1;
        in.rafter_columns[type] = 2;
        ASSERT_EQ(design_connection_layout(current_design_code()), 0);
    }
};

TEST_F(ConnectorChecks, DiscConnectorBoltTensionInBothGroups) {
    connectors(DISC_C1, 62, -30);
    double u_r = 0;
    const std::string rafter = capture(
        [&](std::FILE* f) { u_r = check_rafter_group_fasteners(current_design_code(), f, 0, 0); });
    // Connector rule: two connectors along the side member's grain at 0°: n_ef = 2 + (1 - 2/20)
    // (2 - 2) = 2 (EN 1995-1-1 eq. (8.71)); one along the rafter: equal ratios, n_row = 2, the
    // side-grain row with its angle 0°.
    EXPECT_NE(rafter.find("\xBA\xCE\\min\xCEr = 0.00, n = 2 => n\xCE\\ef\xCEr = 2.00\n"),
              std::string::npos)
        << rafter;
    // Spacing of the rafter group: the minimum a1 at 90° to the grain, max(1.2 dc, 4 d_b) =
    // 74.4 mm (EN 1995-1-1 Table 8.7, Table 8.4): F_t,d = 30 × 6 / 2 / 2 / 7.44 = 6.05 kN.
    EXPECT_NE(rafter.find("F\xCE\\t,d\xCEr = 6.05 kN"), std::string::npos) << rafter;
    // F_t,Rd = 0.9 f_ub A_s / γ_M2 = 0.9 × 400 × 84.266 / 1.25 / 1000 = 24.269 kN (EN 1993-1-8,
    // M12 stress area).
    const double n_rd = 24.2687;
    const double u_f = 30 * 6 * 0.5 / 2 / 7.44 / n_rd;
    EXPECT_TRUE(std::isnan(u_r) || u_r >= u_f - 1e-9);

    double u_c = 0;
    const std::string collar = capture(
        [&](std::FILE* f) { u_c = check_collar_group_fasteners(current_design_code(), f, 0, 0); });
    // The disc connectors' line ends with the bold mark.
    EXPECT_NE(collar.find("n\xCE\\ef\xCEr = 2.00 \xCE"
                          "b\n"),
              std::string::npos)
        << collar;
    char line[80];
    std::snprintf(line, sizeof line, "F\xCE\\t,d\xCEr = %.2f kN",
                  30 * 6 * 0.5 / 2 / connection_layout().collar_abs_column_spacing);
    EXPECT_NE(collar.find(line), std::string::npos) << collar;

    // Without N no bolt tension check.
    g_state.collar_beam_forces.groups[0].combinations[0].N = 0;
    g_state.collar_beam_forces.groups[0].combinations[0].V = 5;
    const std::string shear = capture([](std::FILE* f) {
        check_rafter_group_fasteners(current_design_code(), f, 0, 0);
        check_collar_group_fasteners(current_design_code(), f, 0, 0);
    });
    EXPECT_EQ(shear.find("A\xCE\\s\xCEr = "), std::string::npos);
}

TEST_F(ConnectorChecks, RingConnectorBoltTensionOnlyInTheCollarGroup) {
    connectors(RING_A1, 65, -30);
    const std::string rafter =
        capture([](std::FILE* f) { check_rafter_group_fasteners(current_design_code(), f, 0, 0); });
    EXPECT_EQ(rafter.find("A\xCE\\s\xCEr = "), std::string::npos);
    const std::string collar =
        capture([](std::FILE* f) { check_collar_group_fasteners(current_design_code(), f, 0, 0); });
    EXPECT_NE(collar.find("A\xCE\\s\xCEr = "), std::string::npos) << collar;
    // The ring connector's line has no bold mark.
    EXPECT_NE(collar.find("n\xCE\\ef\xCEr = 2.00\n"), std::string::npos) << collar;
}

} // namespace
