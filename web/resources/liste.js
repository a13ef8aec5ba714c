// A list of any length of rows of one height, of which only those near the viewport are in the
// document: 100,000 shooters cost as much as a screenful. The window's own scrolling is kept (the
// list is as tall as all its rows), and so is the focus: a focused control stays focused on the row
// of the same entry when the rows under it change.
const vorrat = 12; // rows drawn beyond either edge of the viewport, so that a flick shows no gap

export class VirtuelleListe {
  // neu(): a new empty row element; fuelle(element, eintrag, stelle): shows an entry in it;
  // kennung(eintrag): what tells an entry across updates, for the focus.
  constructor(behaelter, neu, fuelle, kennung) {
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
    addEventListener('scroll', spaeter, { passive: true });
    addEventListener('resize', () => { this.hoehe = 0; spaeter(); });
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
    this.behaelter.style.height = anzahl * hoehe + 'px';
    const oben = this.behaelter.getBoundingClientRect().top;
    const von = Math.max(0, Math.floor(-oben / hoehe) - vorrat);
    const bis = Math.min(anzahl, Math.ceil((innerHeight - oben) / hoehe) + vorrat);

    // The focused entry, found again after the rows have been filled.
    const fokus = document.activeElement;
    let fokusKennung = null, fokusKlasse = null;
    if (fokus && fokus !== this.behaelter && this.behaelter.contains(fokus)) {
      const zeile = fokus.closest('[data-stelle]');
      if (zeile && zeile.eintrag !== undefined) {
        fokusKennung = this.kennung(zeile.eintrag);
        fokusKlasse = fokus.className;
      }
    }

    const frei = [];
    for (const [stelle, element] of this.elemente) {
      if (stelle < von || stelle >= bis) { frei.push(element); this.elemente.delete(stelle); }
    }
    // Rows stay in the document in their order, as a screen reader reads them.
    let erste = Infinity;
    for (const stelle of this.elemente.keys()) erste = Math.min(erste, stelle);
    const davor = this.elemente.get(erste) || null;
    for (let stelle = von; stelle < bis; ++stelle) {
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
