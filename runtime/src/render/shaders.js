// The GLSL of the renderer, kept as data so the projection code reads as one unit with the view
// arithmetic in views.js. Every shader works on whole output pixels (gl_FragCoord floored) and
// in the program's memory order, row 0 at the bottom, so a fragment computes exactly what the
// program's per-pixel loop computes for the same column and row.
//
// The panorama shader projects the left half of the output and mirrors it for the right half,
// samples bilinearly with the seam wrapped; the flat shader takes the pixel under each output
// pixel's centre; the fade and strip shaders blend two frames.

/** One triangle covering the viewport; no buffers needed. */
export const FULL_FRAME_VERTEX = `#version 300 es
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
`;

/**
 * Spherical and cylindrical panoramas. Only the left half of a row is projected; the right half
 * shows the mirror of the left (azimuth 2P - a at the same source row), one column off the
 * geometric mirror, as the program's viewer draws it. The source is sampled bilinearly with the
 * columns wrapping round the seam and the rows held at the picture's edges.
 */
export const PANORAMA_FRAGMENT = `#version 300 es
precision highp float;
precision highp int;
uniform highp sampler2D u_picture;
uniform int u_width;          // W
uniform int u_halfColumns;    // columns projected; the rest are mirrors
uniform float u_halfWidth;
uniform float u_halfHeight;
uniform float u_focal;
uniform float u_pan;
uniform float u_sinTilt;
uniform float u_cosTilt;
uniform float u_columnScale;  // source columns per radian
uniform float u_middleRow;    // the integer Hs / 2, rows counted from the bottom
uniform float u_rowScale;
uniform int u_angleRows;      // 1: sphere (arctangent of q), 0: cylinder (q itself)
uniform vec2 u_sourceSize;    // the picture's own width and height
uniform float u_lod;          // the level sampled of the texture bound (see renderer.js)
out vec4 outColor;

const float PI = 3.1415927;
const float TWO_PI = 6.2831855;

float wrapOnce(float a) {
    if (a > TWO_PI) return a - TWO_PI;
    if (a < 0.0) return a + TWO_PI;
    return a;
}

void main() {
    int column = int(floor(gl_FragCoord.x));
    float y = floor(gl_FragCoord.y);
    bool mirrored = column >= u_width - u_halfColumns;
    float x = mirrored ? float(u_width - 1 - column) : float(column);
    float d = u_focal * u_cosTilt + (u_halfHeight - y) * u_sinTilt;
    float v = (u_halfHeight - y) * u_cosTilt - u_focal * u_sinTilt;
    float u = x - u_halfWidth;
    float alpha = atan(u / d) + u_pan;
    if (d < 0.0) alpha += PI;
    alpha = wrapOnce(alpha);
    float q = v / sqrt(u * u + d * d);
    if (mirrored) alpha = wrapOnce(2.0 * u_pan - alpha);
    float sy = u_angleRows == 1 ? u_middleRow - atan(q) * u_rowScale
                                : u_middleRow - q * u_rowScale;
    float sx = alpha * u_columnScale;
    if (!(sx >= 0.0 && sx < u_sourceSize.x + 1.0)) sx = 0.0;
    if (!(sy >= 0.0)) sy = 0.0;
    sy = min(sy, u_sourceSize.y - 1.0);
    // Texture rows run top-down; the source rows above count from the bottom.
    vec2 at = vec2((sx + 0.5) / u_sourceSize.x, (u_sourceSize.y - 0.5 - sy) / u_sourceSize.y);
    outColor = vec4(textureLod(u_picture, at, u_lod).rgb, 1.0);
}
`;

/**
 * Flat pictures: the visible part scaled to the destination rectangle with the column and row
 * under each destination pixel's centre, on the background colour. When the view shows several
 * source pixels per output pixel the picture's reduction of that level is sampled instead.
 */
export const FLAT_FRAGMENT = `#version 300 es
precision highp float;
precision highp int;
uniform highp sampler2D u_picture;
uniform int u_height;         // H
uniform ivec4 u_source;       // x, y (from the top), width, height
uniform ivec4 u_dest;
uniform ivec2 u_sourceSize;
uniform vec3 u_background;
uniform float u_lod;
out vec4 outColor;

int sourceAt(int start, int offset, int span, int size) {
    // In floats: the integer product overflows for very wide pictures.
    return start + int(floor((2.0 * float(offset) + 1.0) * float(span) / (2.0 * float(size))));
}

void main() {
    int x = int(floor(gl_FragCoord.x));
    int y = u_height - 1 - int(floor(gl_FragCoord.y));
    if (x < u_dest.x || x >= u_dest.x + u_dest.z || y < u_dest.y || y >= u_dest.y + u_dest.w) {
        outColor = vec4(u_background, 1.0);
        return;
    }
    int sx = sourceAt(u_source.x, x - u_dest.x, u_source.z, u_dest.z);
    int sy = sourceAt(u_source.y, y - u_dest.y, u_source.w, u_dest.w);
    if (sx < 0 || sx >= u_sourceSize.x || sy < 0 || sy >= u_sourceSize.y) {
        outColor = vec4(u_background, 1.0);
        return;
    }
    vec2 at = (vec2(sx, sy) + 0.5) / vec2(u_sourceSize);
    outColor = vec4(textureLod(u_picture, at, u_lod).rgb, 1.0);
}
`;

/**
 * The picture's first reduction, drawn into level 0 of its chain: each pixel of half the size
 * samples the middle of the picture's 2 x 2 pixels under it, bilinearly their mean.
 */
export const REDUCE_FRAGMENT = `#version 300 es
precision highp float;
uniform highp sampler2D u_picture;
uniform vec2 u_size;          // the reduction's width and height
out vec4 outColor;
void main() {
    outColor = vec4(textureLod(u_picture, gl_FragCoord.xy / u_size, 0.0).rgb, 1.0);
}
`;

/** A frame drawn earlier, copied one texel per pixel (the still frame of a transition). */
export const COPY_FRAGMENT = `#version 300 es
precision highp float;
uniform highp sampler2D u_frame;
out vec4 outColor;
void main() {
    outColor = texelFetch(u_frame, ivec2(gl_FragCoord.xy), 0);
}
`;

/** The cross-fade between two frames, in the program's 10-bit weights on whole levels. */
export const FADE_FRAGMENT = `#version 300 es
precision highp float;
precision highp int;
uniform highp sampler2D u_from;
uniform highp sampler2D u_to;
uniform int u_weight;         // (percent << 10) / 100
out vec4 outColor;
void main() {
    ivec2 at = ivec2(gl_FragCoord.xy);
    ivec3 a = ivec3(texelFetch(u_from, at, 0).rgb * 255.0 + 0.5);
    ivec3 b = ivec3(texelFetch(u_to, at, 0).rgb * 255.0 + 0.5);
    ivec3 c = a - (((a - b) * u_weight) >> 10);
    outColor = vec4(vec3(c & 255) / 255.0, 1.0);
}
`;

/**
 * The ten strips opening over the old frame. Strip i takes source columns
 * [u_sourceX[i], +sourceWidth) of the new frame squeezed into [u_destX[i], +destWidth); a later
 * strip covers an earlier one where they overlap, as drawing them in order does.
 */
export const STRIPS_FRAGMENT = `#version 300 es
precision highp float;
precision highp int;
uniform highp sampler2D u_from;
uniform highp sampler2D u_to;
uniform int u_width;
uniform int u_sourceX[10];
uniform int u_destX[10];
uniform int u_sourceWidth;
uniform int u_destWidth;
out vec4 outColor;
void main() {
    ivec2 at = ivec2(gl_FragCoord.xy);
    for (int i = 9; i >= 0; --i) {
        int offset = at.x - u_destX[i];
        if (offset < 0 || offset >= u_destWidth) continue;
        int sx = u_sourceX[i] + (2 * offset + 1) * u_sourceWidth / (2 * u_destWidth);
        if (sx < 0 || sx >= u_width) continue;
        outColor = texelFetch(u_to, ivec2(sx, at.y), 0);
        return;
    }
    outColor = texelFetch(u_from, at, 0);
}
`;
