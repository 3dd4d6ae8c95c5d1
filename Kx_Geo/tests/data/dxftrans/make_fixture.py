# Writes plan.dxf, the fixture of the DXF file transformation tests (python3-ezdxf 0.18):
#   /usr/bin/python3 make_fixture.py
import ezdxf

doc = ezdxf.new("R2010")
block = doc.blocks.new(name="MARK")
block.add_line((12.0, 3.0), (-2.0, 1.0))
block.add_line((12.0, 3.0), (3500100.0, 5500100.0))
msp = doc.modelspace()
# ezdxf writes the extents of model space into $EXTMIN and $EXTMAX on saving.
msp.dxf.extmin = (3499000.0, 5498800.0, 0.0)
msp.dxf.extmax = (3540700.0, 5501000.0, 0.0)
msp.add_line((3500000.0, 5500000.0, 12.5), (3501000.0, 5501000.0, -999.0))
msp.add_lwpolyline([(3499000.0, 5499000.0), (3499500.0, 5499200.0), (3500200.0, 5498800.0)])
msp.add_arc((3500500.0, 5500500.0), 25.0, 10.0, 100.0)
msp.add_text("Punkt", dxfattribs={"insert": (3500300.0, 5500300.0), "rotation": 0.0, "height": 2.0})
msp.add_text("Schraeg", dxfattribs={"insert": (3530310.0, 5500310.0), "rotation": 30.0, "height": 2.0})
msp.add_mtext("Absatz", dxfattribs={"insert": (3500400.0, 5500400.0), "rotation": 20.0})
msp.add_blockref("MARK", (3500600.0, 5500600.0))
msp.add_blockref("MARK", (3540700.0, 5500700.0), dxfattribs={"rotation": 45.0})
msp.add_blockref("MARK", (0.0, 0.0), dxfattribs={"rotation": 10.0})
doc.saveas("plan.dxf")
