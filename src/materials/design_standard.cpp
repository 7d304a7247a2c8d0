#include "materials/design_standard.h"

#include "annex/nad_record.h"

int DesignCode::national_rules() const {
    return ec5 ? ec5->national_rules : 0;
}

DesignCode current_design_code() {
    DesignCode code;
    code.ec5 = active_ec5_section();
    code.ec3 = active_ec3_section();
    return code;
}
