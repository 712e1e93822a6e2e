// Tours for the browser tests: a project file written from a short description, published by
// the program's own publisher (`bvdriver publish`), so the pages, archive and configuration text
// are exactly what a user's tour holds.

import { execFileSync } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';

export const BVDRIVER = process.env.BVDRIVER;
export const PROGRAM_DIR = process.env.BV_PROGRAM_DIR;

const escape = (text) =>
  String(text).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
const rgb = ([r, g, b]) => `<Red>${r}</Red><Green>${g}</Green><Blue>${b}</Blue>`;

function hotspotXml(h) {
  const common = `<Hotspot>
      <Position><X>${h.x}</X><Y>${h.y}</Y></Position>
      <Size><Width>${h.w}</Width><Height>${h.h}</Height></Size>
      <Color>${rgb(h.color ?? [255, 0, 0])}</Color>
      <Image>${escape(h.image ?? '')}</Image><MOImage></MOImage><MDImage></MDImage>
      <Hint>${escape(h.hint ?? '')}</Hint>
      <HintColor>${rgb([255, 255, 225])}</HintColor>
      <Visible>${h.visible === false ? 'false' : 'true'}</Visible>
    </Hotspot>`;
  const body = {
    scene: () => `<ImageHotspot>${common}<Image>${escape(h.target)}</Image></ImageHotspot>`,
    url: () =>
      `<UrlHotspot>${common}<Href>${escape(h.href)}</Href><Target>${h.targetCode ?? 0}</Target></UrlHotspot>`,
    sound: () => `<SoundHotspot>${common}<SoundFile>${escape(h.target)}</SoundFile></SoundHotspot>`,
    path: () => `<TourHotspot>${common}<TourPath>${escape(h.target)}</TourPath></TourHotspot>`,
  }[h.kind];
  return `<SceneHotspotElement>${body()}</SceneHotspotElement>`;
}

function sceneXml(s, i) {
  const l = {
    panMin: -180,
    panMax: 180,
    tiltMin: -90,
    tiltMax: 90,
    fovMin: 10,
    fovMax: 120,
    ...s.limits,
  };
  // The hotspot page writes its elements in reverse of the configuration's order.
  const hotspots = [...(s.hotspots ?? [])].reverse().map(hotspotXml).join('\n');
  return `<Scene>
    <SID>${i + 1}</SID>
    <FilePath>${escape(s.file)}</FilePath>
    <SceneName>${escape(s.name ?? `Scene ${i}`)}</SceneName>
    <SceneSound>${escape(s.sound ?? '')}</SceneSound>
    <LoadingMode>${s.loading ?? 0}</LoadingMode>
    <ImageType>${s.kind ?? 0}</ImageType>
    <SceneDescription></SceneDescription>
    <InitialPan>${s.pan ?? 0}</InitialPan><InitialTilt>${s.tilt ?? 0}</InitialTilt><InitialFov>${s.fov ?? 90}</InitialFov>
    <MaxPan>${l.panMax}</MaxPan><MaxTilt>${l.tiltMax}</MaxTilt><MaxFov>${l.fovMax}</MaxFov>
    <MinPan>${l.panMin}</MinPan><MinTilt>${l.tiltMin}</MinTilt><MinFov>${l.fovMin}</MinFov>
    <SceneHotspot>${hotspots}</SceneHotspot>
    <ViewerOption>${s.viewerOption ?? 0}</ViewerOption>
    <Speed>${s.speed ?? 0}</Speed>
  </Scene>`;
}

function pathXml(p) {
  const frames = p.frames
    .map(
      (f) => `<FrameSet>
      <Time>${f.time}</Time><Pan>${f.pan}</Pan><Tilt>${f.tilt}</Tilt><Fov>${f.fov}</Fov>
      <Direction>${f.direction ? 'true' : 'false'}</Direction><FileName>${escape(f.file)}</FileName>
    </FrameSet>`,
    )
    .join('\n');
  return `<Path>
    <PathName>${escape(p.name)}</PathName>
    ${frames}
    <Sound>${escape(p.sound ?? '')}</Sound>
    <AutoPlay>${p.autoplay ? 'true' : 'false'}</AutoPlay>
    <Loop>${p.loop ? 'true' : 'false'}</Loop>
  </Path>`;
}

/**
 * The project's publish options: a plain page, or a pop-up (`popup`) with its frame's colours
 * (border, border while dragged, title, title while dragged) and close pictures (up, over, down;
 * project paths).
 */
export function publishOptionXml({
  encrypt = false,
  popup = false,
  colours = [
    [0, 0, 0],
    [0, 0, 0],
    [0, 0, 0],
    [0, 0, 0],
  ],
  close = ['', '', ''],
} = {}) {
  const [border, borderDrag, title, titleDrag] = colours;
  return `<PublishOption>
    <ActiveFormat>0</ActiveFormat><ActiveOutput>0</ActiveOutput><Compressed>false</Compressed>
    <CompressRate>75</CompressRate><Encrypt>${encrypt ? 'true' : 'false'}</Encrypt>
    <Autorun>false</Autorun><OpenDir>false</OpenDir><CustApplet>${popup ? 'true' : 'false'}</CustApplet>
    <AppletOption>
      <BorderColor>${rgb(border)}</BorderColor><BorderDragColor>${rgb(borderDrag)}</BorderDragColor>
      <TitleColor>${rgb(title)}</TitleColor><TitleDragColor>${rgb(titleDrag)}</TitleDragColor>
      <CloseButtonImage>${close[0]}</CloseButtonImage><CloseButtonMOImage>${close[1]}</CloseButtonMOImage><CloseButtonMDImage>${close[2]}</CloseButtonMDImage>
    </AppletOption>
    <Email><EmailAddress></EmailAddress><FileName></FileName><Host></Host><Password></Password><Port>25</Port><UserID></UserID><UserName></UserName></Email>
    <Ftp><Directory></Directory><FileName></FileName><Host></Host><Password></Password><Port>21</Port><ProxyHost></ProxyHost><ProxyPort></ProxyPort><UserID></UserID><UseProxy>false</UseProxy></Ftp>
    <Local><OutputPath></OutputPath></Local>
  </PublishOption>`;
}

/**
 * The project file of a tour description.
 * @param {{window?: number[], viewer?: number[], scenes: object[], paths?: object[],
 *   defaultPath?: string, encrypt?: boolean, popup?: boolean, backImage?: string,
 *   controls?: string[]}} tour popup: published with the pop-up launcher page; backImage: the
 *   window's picture (a project path); controls: more skin elements, as written in the project
 */
export function projectXml(tour) {
  const [ww, wh] = tour.window ?? [420, 320];
  const [vx, vy, vw, vh] = tour.viewer ?? [10, 10, 400, 300];
  return `<?xml version="1.0" encoding="UTF-8"?>
<VirtualTour>
  <Software>Brimvale</Software>
  <Version>1.0</Version>
  <Skin>
    <SkinElement><Window>
      <Title>Test tour</Title><Width>${ww}</Width><Height>${wh}</Height>
      <BackColor>${rgb([40, 40, 40])}</BackColor><BackImage>${escape(tour.backImage ?? '')}</BackImage>
      <HScrollbar><BackColor>${rgb([192, 192, 192])}</BackColor><BarImage></BarImage><MOImage></MOImage><MDImage></MDImage></HScrollbar>
      <VScrollbar><BackColor>${rgb([192, 192, 192])}</BackColor><BarImage></BarImage><MOImage></MOImage><MDImage></MDImage></VScrollbar>
      <WaitingImagePath>_defaultvalue_</WaitingImagePath>
      <WaitingImageColor>${rgb([255, 0, 0])}</WaitingImageColor>
      <ProgressBarPosition><X>10</X><Y>10</Y></ProgressBarPosition>
      <ProgressBarSize><Width>100</Width><Height>10</Height></ProgressBarSize>
    </Window></SkinElement>
    <SkinElement><Viewer>
      <Position><X>${vx}</X><Y>${vy}</Y></Position><Size><Width>${vw}</Width><Height>${vh}</Height></Size>
      <BackColor>${rgb([0, 0, 0])}</BackColor><MaskImage></MaskImage>
    </Viewer></SkinElement>
    ${(tour.controls ?? []).join('\n    ')}
  </Skin>
  <SceneSet>
  ${tour.scenes.map(sceneXml).join('\n')}
  </SceneSet>
  <TourPathSet>
  ${(tour.paths ?? []).map(pathXml).join('\n')}
    <DefaultPath>${escape(tour.defaultPath ?? '')}</DefaultPath>
  </TourPathSet>
  <Map><FilePath></FilePath><MapHotspot></MapHotspot></Map>
  ${publishOptionXml({ encrypt: tour.encrypt, popup: tour.popup })}
  <LinkMap></LinkMap>
</VirtualTour>
`;
}

/** Publishes the project file with the program's publisher into PAGE (its folder made first). */
export function publishProject(project, page) {
  mkdirSync(dirname(page), { recursive: true });
  execFileSync(BVDRIVER, ['publish', project, page], {
    env: { ...process.env, BV_PROGRAM_DIR: PROGRAM_DIR },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
}

/**
 * Writes the project into `dir` (its pictures and sounds must already lie there) and publishes
 * it into `dir/out/tour.html`.
 * @returns {string} the output folder
 */
export function publishTour(dir, tour) {
  const project = join(dir, 'tour.vtp');
  writeFileSync(project, projectXml(tour));
  const out = join(dir, 'out');
  publishProject(project, join(out, 'tour.html'));
  return out;
}

/** The applet page of a published tour, relative to its output folder. */
export const APPLET_PAGE = 'Brimscope_tour.html';

/** Rewrites keys of the configuration text inside a published archive (key -> value). */
export function editConfig(out, changes) {
  const script = `
import json, sys, zipfile
path, changes = sys.argv[1], json.loads(sys.argv[2])
with zipfile.ZipFile(path) as z:
    entries = [(i, z.read(i)) for i in z.infolist()]
with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:
    for info, data in entries:
        if info.filename.lower().startswith('config_'):
            lines = data.decode('latin-1').split('\\r\\n')
            for key, value in changes.items():
                lines = [l for l in lines if not l.startswith(key + ' = ')]
                lines.insert(1, key + ' = ' + value)
            data = '\\r\\n'.join(lines).encode('latin-1')
        z.writestr(info, data)
`;
  execFileSync('python3', ['-c', script, join(out, 'Skin_tour.zip'), JSON.stringify(changes)]);
}
