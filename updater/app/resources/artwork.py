"""Draws the updater's icons and the chooser's banners into the folder given as argument."""

import sys
from pathlib import Path

from PIL import ImageDraw, ImageFont

from art.canvas import ACCENT, BRAND, BRAND_DARK, BRAND_LIGHT, GOOD, INK, PAPER, Canvas, save_icon

PRODUCT = "Velmo TesseloPDF"
# The banner control's size at 96 dots per inch.
BANNER_SIZE = (677, 51)
BOLD_FONT = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"
LATIN_FONT = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"
CJK_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"

INSTRUCTIONS = {
    "en_us": (LATIN_FONT, "Choose the updates and add-ons to download"),
    "de_de": (LATIN_FONT, "Wählen Sie die Updates und Add-ons zum Herunterladen aus"),
    "fr_fr": (LATIN_FONT, "Choisissez les mises à jour et les modules à télécharger"),
    "es_la": (LATIN_FONT, "Elija las actualizaciones y los complementos que desea descargar"),
    "pt_br": (LATIN_FONT, "Escolha as atualizações e os complementos para baixar"),
    "it_it": (LATIN_FONT, "Scegli gli aggiornamenti e i componenti aggiuntivi da scaricare"),
    "nl_nl": (LATIN_FONT, "Kies de updates en invoegtoepassingen die u wilt downloaden"),
    "ru_ru": (LATIN_FONT, "Выберите обновления и дополнения для загрузки"),
    "zh_cn": (CJK_FONT, "选择要下载的更新和附加组件"),
    "tw_cn": (CJK_FONT, "選擇要下載的更新與附加元件"),
    "hk_cn": (CJK_FONT, "選擇要下載的更新及附加元件"),
    "jp_jp": (CJK_FONT, "ダウンロードする更新プログラムとアドオンを選択してください"),
    "ko_kr": (CJK_FONT, "다운로드할 업데이트와 추가 기능을 선택하세요"),
}


def download_arrow(canvas, x, y, colour):
    """An arrow into a tray, 16 units across, centred on (x, y)."""
    canvas.line([(x, y - 8), (x, y + 2)], colour, 3)
    canvas.line([(x - 5, y - 2), (x, y + 3), (x + 5, y - 2)], colour, 3)
    canvas.line([(x - 7, y + 8), (x + 7, y + 8)], colour, 2.5)


def paint_updater(canvas):
    canvas.box((1, 1, 31, 31), BRAND, radius=7)
    download_arrow(canvas, 16, 16, PAPER)


def paint_installing(canvas):
    canvas.sheet((4, 2, 24, 28), fold=6, outline=BRAND_DARK, width=1.5)
    for y, right in ((10, 14), (14, 19), (18, 13)):
        canvas.line([(8, y), (right, y)], BRAND, 1.5)
    canvas.dot(23, 23, 8, GOOD)
    canvas.line([(23, 18.5), (23, 27)], PAPER, 2)
    canvas.line([(19.5, 24), (23, 27.5), (26.5, 24)], PAPER, 2)


def paint_note(canvas):
    canvas.polygon([(16, 5), (28, 26), (4, 26)], ACCENT, ACCENT, 4)
    canvas.line([(16, 11), (16, 18)], INK, 2.5)
    canvas.dot(16, 23, 1.6, INK)


def save_banner(path, font, instruction):
    canvas = Canvas(*BANNER_SIZE)
    canvas.gradient(BRAND_DARK, BRAND)
    canvas.box((18, 9, 51, 42), PAPER, radius=7)
    download_arrow(canvas, 34.5, 25.5, BRAND)
    banner = canvas.picture().convert("RGB")
    # Small text is crisper when it is drawn at its final size.
    draw = ImageDraw.Draw(banner)
    draw.text((64, 23), PRODUCT, PAPER, ImageFont.truetype(BOLD_FONT, 17), "ls")
    draw.text((64, 41), instruction, BRAND_LIGHT, ImageFont.truetype(font, 13), "ls")
    banner.quantize(256).save(path)


def main(folder):
    save_icon(folder / "updater.ico", paint_updater)
    save_icon(folder / "installing.ico", paint_installing)
    save_icon(folder / "note.ico", paint_note)
    for language, (font, instruction) in INSTRUCTIONS.items():
        save_banner(folder / f"banner_{language}.bmp", font, instruction)


if __name__ == "__main__":
    main(Path(sys.argv[1]))
