// A list of any length of rows of one height, of which only those near the viewport are in the
// document: 100,000 shooters cost as much as a screenful. The window's own scrolling is kept (the
// list is as tall as all its rows), and so is the focus: a focused control stays focused on the row
// of the same entry when the rows under it change.
const vorrat = 6; // rows drawn beyond either edge of the viewport, so that a flick shows no gap

export class VirtuelleListe {
  // neu(): a new empty row element; fuelle(element, eintrag, stelle): shows an entry in it;
  // kennung(eintrag): what tells an entry across updates, for the focus; davor: the elements above
  // the list whose height moves it.
  constructor(behaelter, neu, fuelle, kennung, davor = []) {
    this.behaelter = behaelter;
    this.neu = neu;
    this.fuelle = fuelle;
    this.kennung = kennung;
    this.eintraege = [];
    this.elemente = new Map(); // stelle → element drawn there
    this.hoehe = 0;
    this.stand = 0; // counts the updates, so a row drawn before one is filled anew
    let geplant = false;
    const spaeter = () => {
      if (geplant) return;
      geplant = true;
      requestAnimationFrame(() => { geplant = false; this.Zeichne(); });
    };
    // The scroll position as the last scroll event left it: reading scrollY after a change would
    // lay out the page there and then.
    this.y = scrollY;
    addEventListener('scroll', () => { this.y = scrollY; spaeter(); }, { passive: true });
    addEventListener('resize', () => { this.hoehe = 0; this.anfang = null; spaeter(); });
    // Where the list begins in the document, measured once and again only when what stands above
    // it changes its height: a keystroke then never waits for a layout of the page to learn it.
    this.anfang = null;
    const beobachter = new ResizeObserver(() => { this.anfang = null; spaeter(); });
    for (const element of davor) beobachter.observe(element);
  }

  Anfang() {
    if (this.anfang === null) this.anfang = this.behaelter.getBoundingClientRect().top + this.y;
    return this.anfang;
  }

  // New entries: the rows on screen are filled anew, the scroll position stays as it is.
  Setze(eintraege) {
    this.eintraege = eintraege;
    ++this.stand;
    this.Zeichne();
  }

  ZeilenHoehe() {
    if (this.hoehe === 0) {
      const probe = this.neu();
      probe.style.visibility = 'hidden';
      this.behaelter.append(probe);
      this.hoehe = probe.getBoundingClientRect().height || 56;
      probe.remove();
    }
    return this.hoehe;
  }

  Zeichne() {
    const hoehe = this.ZeilenHoehe();
    const anzahl = this.eintraege.length;
    const oben = this.Anfang() - this.y;
    this.behaelter.style.height = anzahl * hoehe + 'px';
    const von = Math.max(0, Math.floor(-oben / hoehe) - vorrat);
    const bis = Math.min(anzahl, Math.ceil((innerHeight - oben) / hoehe) + vorrat);

    // The focused entry, found again after the rows have been filled. Its row stays drawn where it
    // is, even scrolled far away: removing it would take the focus with it.
    const fokus = document.activeElement;
    let fokusKennung = null, fokusKlasse = null, fokusStelle = -1;
    if (fokus && fokus !== this.behaelter && this.behaelter.contains(fokus)) {
      const zeile = fokus.closest('[data-stelle]');
      if (zeile && zeile.eintrag !== undefined) {
        fokusKennung = this.kennung(zeile.eintrag);
        fokusKlasse = fokus.className;
        fokusStelle = Number(zeile.dataset.stelle) < anzahl ? Number(zeile.dataset.stelle) : -1;
      }
    }
    const gezeigt = (stelle) => (stelle >= von && stelle < bis) || stelle === fokusStelle;

    const frei = [];
    for (const [stelle, element] of this.elemente) {
      if (!gezeigt(stelle)) { frei.push(element); this.elemente.delete(stelle); }
    }
    // Rows stay in the document in their order, as a screen reader reads them.
    let erste = Infinity;
    for (const stelle of this.elemente.keys()) if (stelle >= von && stelle < bis) erste = Math.min(erste, stelle);
    const davor = this.elemente.get(erste) || null;
    const stellen = [];
    for (let stelle = von; stelle < bis; ++stelle) stellen.push(stelle);
    if (fokusStelle >= 0 && !(fokusStelle >= von && fokusStelle < bis)) stellen.push(fokusStelle);
    for (const stelle of stellen) {
      let element = this.elemente.get(stelle);
      if (!element) {
        element = frei.pop() || this.neu();
        element.style.transform = `translateY(${stelle * hoehe}px)`;
        element.dataset.stelle = String(stelle);
        this.elemente.set(stelle, element);
        this.behaelter.insertBefore(element, stelle < erste ? davor : null);
      }
      const eintrag = this.eintraege[stelle];
      if (element.eintrag !== eintrag || element.gezeichnet !== this.stand) {
        element.eintrag = eintrag;
        element.gezeichnet = this.stand;
        this.fuelle(element, eintrag, stelle);
      }
    }
    for (const element of frei) { element.remove(); element.eintrag = undefined; }

    if (fokusKennung !== null) {
      for (const element of this.elemente.values()) {
        if (this.kennung(element.eintrag) !== fokusKennung) continue;
        const ziel = fokusKlasse ? element.getElementsByClassName(fokusKlasse.split(' ')[0])[0] : element;
        if (ziel && ziel !== document.activeElement) ziel.focus({ preventScroll: true });
        break;
      }
    }
  }
}
