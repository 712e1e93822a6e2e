// The skin tests' tour: a project whose skin holds every control kind (two image sets
// overlapping, a button on the viewer, a toggle for a path), two scenes, a map with a hotspot
// and a compass, written with the pictures it names and published by the program's publisher.
// `skinXml` lets a case change one control; the rest stays as here.

import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { encodePng, labelledGrid, withOrientation } from './pictures.mjs';
import { BVDRIVER, PROGRAM_DIR, publishOptionXml, publishProject } from './tours.mjs';

const rgb = ([r, g, b]) => `<Red>${r}</Red><Green>${g}</Green><Blue>${b}</Blue>`;
const escape = (text) =>
  String(text).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
const at = ([x, y, w, h]) =>
  `<Position><X>${x}</X><Y>${y}</Y></Position><Size><Width>${w}</Width><Height>${h}</Height></Size>`;
const font = (name, tenths, bold = false, italic = false) =>
  `<Name>${name}</Name><Size>${tenths}</Size><Bold>${bold}</Bold><Italic>${italic}</Italic>`;

/** A picture of one colour with a frame of another, so its place and size show in pixels. */
export function framedPicture(width, height, fill, frame) {
  const data = new Uint8Array(width * height * 3);
  for (let y = 0; y < height; y += 1) {
    for (let x = 0; x < width; x += 1) {
      const c = x === 0 || y === 0 || x === width - 1 || y === height - 1 ? frame : fill;
      data.set(c, (y * width + x) * 3);
    }
  }
  return { width, height, rgb: data };
}

/** The pictures the skin names, by file name. */
export const SKIN_PICTURES = {
  'bg.png': framedPicture(300, 200, [250, 230, 200], [120, 60, 0]),
  'logo.png': framedPicture(20, 10, [0, 160, 0], [0, 60, 0]),
  'photo.png': framedPicture(40, 30, [200, 0, 200], [60, 0, 60]),
  'next.png': framedPicture(24, 16, [0, 0, 220], [255, 255, 255]),
  'next_o.png': framedPicture(24, 16, [0, 220, 220], [255, 255, 255]),
  'next_d.png': framedPicture(24, 16, [220, 0, 0], [255, 255, 255]),
  'play.png': framedPicture(30, 20, [90, 90, 90], [0, 0, 0]),
  'play_s.png': framedPicture(30, 20, [255, 200, 0], [0, 0, 0]),
  'spot.png': framedPicture(16, 16, [255, 128, 0], [0, 0, 0]),
  'map.png': framedPicture(160, 110, [180, 220, 180], [0, 100, 0]),
  'dot.png': framedPicture(10, 10, [255, 0, 0], [0, 0, 0]),
  'cbb.png': framedPicture(12, 12, [100, 100, 255], [0, 0, 0]),
  'bar.png': framedPicture(8, 8, [255, 0, 128], [0, 0, 0]),
  'frame.png': framedPicture(60, 20, [30, 30, 30], [250, 250, 250]),
  'agent.png': framedPicture(30, 30, [0, 128, 128], [0, 0, 0]),
};

/**
 * Skin pictures written with an EXIF Orientation that says to turn them (a phone's portrait
 * shot): the skin page draws them as stored, and so must the browser.
 */
export const ORIENTED = { 'next.png': 6 };

export const WINDOW = [640, 480];
export const VIEWER = [10, 10, 300, 200];

export function button({
  bounds,
  text = '',
  hint = '',
  kind,
  image = '',
  mo = '',
  md = '',
  effect = true,
  align = 6,
  speed = 10,
  href = '',
  target = '',
  path = '',
  link = '',
  selectedImage = '',
  selectedText = '',
  help = '_defaultvalue_',
}) {
  return `<SkinElement><ButtonSet>
    <Text>${escape(text)}</Text>${at(bounds)}
    <Hint>${escape(hint)}</Hint><HintColor>${rgb([255, 255, 180])}</HintColor>
    <TextFont>${font('Arial', 90, true)}</TextFont><Color>${rgb([0, 0, 0])}</Color>
    <Image>${image}</Image><MOImage>${mo}</MOImage><MDImage>${md}</MDImage>
    <HelpFile>${escape(help)}</HelpFile><Href>${escape(href)}</Href><Target>${escape(target)}</Target>
    <TourPath>${escape(path)}</TourPath><LinkImage>${link}</LinkImage>
    <ButtonAction>${kind}</ButtonAction><TextAlign>${align}</TextAlign>
    <ButtonEffect>${effect}</ButtonEffect><Speed>${speed}</Speed>
    <TextMovie>${escape(selectedText)}</TextMovie><HintMovie></HintMovie>
    <ImageMovie>${selectedImage}</ImageMovie><MOImageMovie></MOImageMovie><MDImageMovie></MDImageMovie>
  </ButtonSet></SkinElement>`;
}

/**
 * The skin elements after the window, by name, so a case can replace or drop one.
 * @returns {Map<string, string>}
 */
export function skinControls() {
  return new Map([
    [
      'viewer',
      `<SkinElement><Viewer>${at(VIEWER)}<BackColor>${rgb([0, 0, 0])}</BackColor><MaskImage>.\\skin\\frame.png</MaskImage></Viewer></SkinElement>`,
    ],
    [
      'map',
      `<SkinElement><Map>${at([320, 10, 170, 120])}<BackColor>${rgb([255, 255, 255])}</BackColor><BorderColor>${rgb([0, 0, 128])}</BorderColor></Map></SkinElement>`,
    ],
    // Two image sets where the second, drawn later, covers part of the first.
    [
      'logo',
      `<SkinElement><ImageSet>${at([10, 220, 60, 40])}<SizeMode>2</SizeMode><Image>.\\skin\\logo.png</Image>
      <Action><Kind>2</Kind><ActionImagePath></ActionImagePath><Href>http://logo.test/</Href><TargetKind>0</TargetKind></Action></ImageSet></SkinElement>`,
    ],
    [
      'photo',
      `<SkinElement><ImageSet>${at([50, 240, 60, 50])}<SizeMode>0</SizeMode><Image>.\\skin\\photo.png</Image>
      <Action><Kind>0</Kind><ActionImagePath>.\\b.png</ActionImagePath><Href></Href><TargetKind>0</TargetKind></Action></ImageSet></SkinElement>`,
    ],
    [
      'listbox',
      `<SkinElement><Listbox>${at([500, 10, 130, 60])}<BackColor>${rgb([255, 255, 240])}</BackColor>
      <TextFont>${font('Arial', 90)}</TextFont><TextColor>${rgb([0, 0, 0])}</TextColor>
      <TextMOColor>${rgb([0, 0, 255])}</TextMOColor><TextMDColor>${rgb([255, 0, 0])}</TextMDColor>
      <BorderColor>${rgb([128, 128, 128])}</BorderColor></Listbox></SkinElement>`,
    ],
    [
      'combobox',
      `<SkinElement><Combobox>${at([500, 80, 130, 22])}
      <TextFont>${font('Arial', 90)}</TextFont><TextColor>${rgb([0, 0, 0])}</TextColor>
      <TextMOColor>${rgb([0, 0, 255])}</TextMOColor><TextMDColor>${rgb([255, 0, 0])}</TextMDColor>
      <ButtonImage><BackColor>${rgb([212, 208, 200])}</BackColor><Image>.\\skin\\cbb.png</Image><MOImage></MOImage><MDImage></MDImage></ButtonImage>
      <BorderColor>${rgb([0, 0, 0])}</BorderColor></Combobox></SkinElement>`,
    ],
    [
      'next',
      button({
        bounds: [120, 220, 40, 30],
        hint: 'Next scene',
        kind: 7,
        image: '.\\skin\\next.png',
        mo: '.\\skin\\next_o.png',
        md: '.\\skin\\next_d.png',
      }),
    ],
    [
      'toggle',
      button({
        bounds: [170, 220, 40, 30],
        hint: 'Play',
        kind: 18,
        image: '.\\skin\\play.png',
        path: 'Walk',
        selectedImage: '.\\skin\\play_s.png',
      }),
    ],
    ['mute', button({ bounds: [220, 220, 40, 30], kind: 13, effect: true })],
    ['help', button({ bounds: [270, 220, 40, 30], kind: 14, effect: true })],
    ['close', button({ bounds: [120, 260, 40, 30], kind: 12, effect: true })],
    [
      'web',
      button({
        bounds: [170, 260, 40, 30],
        kind: 15,
        href: 'http://web.test/page',
        target: '_blank',
        effect: true,
      }),
    ],
    ['jump', button({ bounds: [220, 260, 40, 30], kind: 17, link: '.\\b.png', effect: true })],
    // On the viewer: written as a viewer hotspot.
    [
      'spot',
      button({ bounds: [20, 20, 16, 16], kind: 8, image: '.\\skin\\spot.png', effect: false }),
    ],
    [
      'thumbnails',
      `<SkinElement><Thumbnail>${at([10, 380, 620, 90])}<BackColor>${rgb([20, 20, 60])}</BackColor>
      <SelectColor>${rgb([255, 255, 0])}</SelectColor><MOSelectColor>${rgb([0, 255, 255])}</MOSelectColor>
      <MDSelectColor>${rgb([255, 0, 255])}</MDSelectColor><LineMode>true</LineMode><SceneNameVisible>true</SceneNameVisible>
      <ElementWidth>80</ElementWidth><ElementHeight>50</ElementHeight><BorderColor>${rgb([64, 64, 64])}</BorderColor>
      <SceneNameColor>${rgb([255, 255, 255])}</SceneNameColor></Thumbnail></SkinElement>`,
    ],
    [
      'agent',
      `<SkinElement><AgentInfo>${at([500, 110, 130, 100])}<Layout>false</Layout>
      <Name>Ann Agent</Name><Phone>555 0100</Phone><Fax></Fax><Website>http://agent.test/</Website>
      <Email>agent@agent.test</Email><AgentImage>.\\skin\\agent.png</AgentImage></AgentInfo></SkinElement>`,
    ],
    [
      'textlink',
      `<SkinElement><TextLinkSet>${at([320, 140, 170, 20])}<BackColor>${rgb([255, 255, 255])}</BackColor>
      <Text>To the second scene</Text><TextAlign>0</TextAlign><LinkBehavior>1</LinkBehavior>
      <TextFont>${font('Verdana', 100)}</TextFont><TextColor>${rgb([0, 0, 255])}</TextColor>
      <TextMOColor>${rgb([255, 0, 0])}</TextMOColor><TextMDColor>${rgb([128, 0, 0])}</TextMDColor>
      <Action><Kind>0</Kind><ActionImagePath>.\\b.png</ActionImagePath><Href></Href><TargetKind>0</TargetKind></Action></TextLinkSet></SkinElement>`,
    ],
    [
      'scenedes',
      `<SkinElement><SceneDescription>${at([320, 170, 170, 40])}<TextFont>${font('Arial', 90)}</TextFont>
      <TextColor>${rgb([0, 0, 128])}</TextColor></SceneDescription></SkinElement>`,
    ],
    [
      'statusbar',
      `<SkinElement><Statusbar>${at([320, 215, 170, 20])}<TextFont>${font('Courier New', 90)}</TextFont>
      <TextColor>${rgb([128, 0, 0])}</TextColor></Statusbar></SkinElement>`,
    ],
    [
      'label',
      `<SkinElement><LabelSet>${at([320, 240, 170, 20])}<Text>Floor plan</Text><TextAlign>6</TextAlign>
      <TextFont>${font('Times New Roman', 110, true)}</TextFont><TextColor>${rgb([0, 90, 0])}</TextColor></LabelSet></SkinElement>`,
    ],
  ]);
}

function sceneXml(file, name, description, sid) {
  return `<Scene><SID>${sid}</SID><FilePath>${file}</FilePath><SceneName>${escape(name)}</SceneName><SceneSound></SceneSound>
    <LoadingMode>0</LoadingMode><ImageType>0</ImageType><SceneDescription>${escape(description)}</SceneDescription>
    <InitialPan>0</InitialPan><InitialTilt>0</InitialTilt><InitialFov>90</InitialFov>
    <MaxPan>180</MaxPan><MaxTilt>90</MaxTilt><MaxFov>120</MaxFov><MinPan>-180</MinPan><MinTilt>-90</MinTilt><MinFov>10</MinFov>
    <SceneHotspot></SceneHotspot><ViewerOption>0</ViewerOption><Speed>0</Speed></Scene>`;
}

/**
 * The project file.
 * @param {{controls?: Map<string,string>, popup?: boolean, close?: string[], title?: string,
 *   colours?: number[][], window?: number[]}} [options] close: the close pictures up, over,
 *   down (project paths); window: its width and height, WINDOW's when not given
 */
export function skinProjectXml({
  controls = skinControls(),
  window = WINDOW,
  popup = false,
  close = ['', '', ''],
  title = 'Skin tour',
  colours = [
    [0, 0, 128],
    [255, 0, 0],
    [0, 128, 255],
    [255, 255, 0],
  ],
} = {}) {
  return `<?xml version="1.0" encoding="UTF-8"?>
<VirtualTour>
  <Software>Brimvale</Software>
  <Version>1.0</Version>
  <Skin>
    <SkinElement><Window>
      <Title>${escape(title)}</Title><Width>${window[0]}</Width><Height>${window[1]}</Height>
      <BackColor>${rgb([200, 220, 240])}</BackColor><BackImage>.\\skin\\bg.png</BackImage>
      <HScrollbar><BackColor>${rgb([192, 192, 192])}</BackColor><BarImage>.\\skin\\bar.png</BarImage><MOImage></MOImage><MDImage></MDImage></HScrollbar>
      <VScrollbar><BackColor>${rgb([200, 200, 200])}</BackColor><BarImage>.\\skin\\bar.png</BarImage><MOImage></MOImage><MDImage></MDImage></VScrollbar>
      <WaitingImagePath>_defaultvalue_</WaitingImagePath>
      <WaitingImageColor>${rgb([255, 0, 0])}</WaitingImageColor>
      <ProgressBarPosition><X>10</X><Y>10</Y></ProgressBarPosition>
      <ProgressBarSize><Width>100</Width><Height>10</Height></ProgressBarSize>
    </Window></SkinElement>
    ${[...controls.values()].join('\n    ')}
  </Skin>
  <SceneSet>
    ${sceneXml('.\\a.png', 'Harbour', 'The harbour at dawn', 1)}
    ${sceneXml('.\\b.png', 'Pier', 'The pier\nat noon', 2)}
  </SceneSet>
  <TourPathSet>
    <Path><PathName>Walk</PathName>
      <FrameSet><Time>0</Time><Pan>0</Pan><Tilt>0</Tilt><Fov>90</Fov><Direction>false</Direction><FileName>.\\a.png</FileName></FrameSet>
      <FrameSet><Time>60</Time><Pan>40</Pan><Tilt>0</Tilt><Fov>90</Fov><Direction>false</Direction><FileName>.\\a.png</FileName></FrameSet>
      <Sound></Sound><AutoPlay>false</AutoPlay><Loop>false</Loop></Path>
    <DefaultPath></DefaultPath>
  </TourPathSet>
  <Map><FilePath>.\\skin\\map.png</FilePath><MapHotspot>
    <MapHotspotElement><ImageHotspot><Hotspot>
      <Position><X>30</X><Y>40</Y></Position><Size><Width>10</Width><Height>10</Height></Size>
      <Color>${rgb([0, 0, 255])}</Color><Image>.\\skin\\dot.png</Image><MOImage></MOImage><MDImage></MDImage>
      <Hint>The pier</Hint><HintColor>${rgb([255, 255, 225])}</HintColor><Visible>true</Visible>
    </Hotspot><Image>.\\b.png</Image></ImageHotspot></MapHotspotElement>
    <MapHotspotElement><CompassHotspot>
      <Position><X>90</X><Y>40</Y></Position><Size><Width>20</Width><Height>20</Height></Size>
      <BorderColor>${rgb([255, 0, 255])}</BorderColor><Brightness>100</Brightness>
      <CompassImage>_defaultvalue_</CompassImage><LinkedPanorama>.\\a.png</LinkedPanorama>
      <InitialAngle>90</InitialAngle><CompassInitialAngle>-30</CompassInitialAngle>
    </CompassHotspot></MapHotspotElement>
  </MapHotspot></Map>
  ${publishOptionXml({ popup, colours, close })}
  <LinkMap></LinkMap>
</VirtualTour>
`;
}

/**
 * Writes the project with its pictures into a fresh folder and publishes it into `out/`.
 * @param {Parameters<typeof skinProjectXml>[0] & {extra?: Record<string, object>}} [options]
 *   extra: more pictures (name -> picture) beside the project; skinPictures: pictures of
 *   skin/ in place of SKIN_PICTURES' of the same name
 * @returns {{dir: string, project: string, out: string}}
 */
export function publishSkinTour(options = {}) {
  const dir = mkdtempSync(join(tmpdir(), 'bv-skin-'));
  mkdirSync(join(dir, 'skin'));
  const pictures = { ...SKIN_PICTURES, ...options.skinPictures };
  for (const [name, picture] of Object.entries(pictures)) {
    const bytes = encodePng(picture);
    writeFileSync(
      join(dir, 'skin', name),
      name in ORIENTED ? withOrientation(bytes, ORIENTED[name]) : bytes,
    );
  }
  for (const [name, picture] of Object.entries(options.extra ?? {}))
    writeFileSync(join(dir, name), encodePng(picture));
  writeFileSync(join(dir, 'a.png'), encodePng(labelledGrid(512, 256, 32)));
  writeFileSync(join(dir, 'b.png'), encodePng(labelledGrid(512, 256, 64)));
  const project = join(dir, 'tour.vtp');
  writeFileSync(project, skinProjectXml(options));
  const out = join(dir, 'out');
  publishProject(project, join(out, 'tour.html'));
  return { dir, project, out };
}

/** The skin page's drawing of the project (`bvdriver skin-draw --project`), as a PPM path. */
export function skinDrawing(project, dir) {
  const out = join(dir, 'skin.ppm');
  execFileSync(BVDRIVER, ['skin-draw', '--project', project, '--out', out], {
    env: { ...process.env, BV_PROGRAM_DIR: PROGRAM_DIR },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  return out;
}
