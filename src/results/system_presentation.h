// The presentation of the static system in the print list, with the section plot "%s03.SPF".
#pragma once

#include "results/run_input.h"

#include <cstdio>

// Service class, materials, net sections, minimum and realised spacings, centroids and polar
// moments of both fastener groups and, as the print options ask, the coordinate tables, the
// spacing figure, the view plot and the section plot. Reads the layout of the last input check.
void write_system_presentation(const RunInput& ri, std::FILE* file);

// One nail or screw of the section plot: (x, y) on the outer face of the side member at the
// fastener's axis, w the signed half-width of the shank and L the signed length, both negative
// for a fastener that enters from the right. Shank and head are filled while filling is on.
void draw_nail_in_section(double x, double y, double w, double L);

// The section plot "Schnitt A-A" through the collar-beam connection (print list and plot file
// "%s03.SPF").
void write_section_plot(const RunInput& ri, std::FILE* file);

// Scale of the section plot of a member b wide with side members t thick, h high, on a plot of
// W x H cm (plot cm per model cm, from the plot scale list).
double section_plot_scale(double b, double t, double h, double width, double height);
